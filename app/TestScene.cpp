/*
 * Fills an engine with a fixed scene that exercises the renderer, particles, input, world text and
 * UI together. BuildTestScene runs once and sets the world's look first, then the camera and
 * light, the objects, and last the texts and the panel. After that the engine's ticks drive
 * everything: DragOnGround and Spin are the only behaviours defined here, and both scale by frame
 * time. The small helpers create one object each and return its component, so that callers can
 * adjust it further. The options are not used.
 */
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/ui/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "game/art/GameIcons.h"
#include "engine/ui/Text.h"
#include "app/Content.h"

namespace app {
namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vector3;

// Follows touch 0 across the ground (y = 0) while it is held.
class DragOnGround : public engine::Behaviour {
 public:
  // Casts a ray from the pointer to the ground and moves the object towards the point it hits,
  // keeping the object's own height.
  void Update() override {
    auto& in = engine().input();
    if (!in.GetMouseButton(0)) return;
    engine::Camera* cam = engine::Camera::main(engine());
    if (!cam) return;
    engine::Ray r = cam->ScreenPointToRay(in.mousePosition());
    // A level or rising ray never meets the ground ahead of the camera, and a nearly level one
    // would hit very far away or divide by almost zero.
    if (r.direction.y > -1e-4f) return;
    // Solves origin.y + t * direction.y = 0. From a height of 5.5 with direction.y = -0.5, t is
    // 11.
    float t = -r.origin.y / r.direction.y;
    Vector3 hit = r.GetPoint(t);
    Vector3 p = transform()->position();
    // The target takes the object's height, so the ball slides along the ground instead of sinking
    // its centre into it.
    hit.y = p.y;
    // At most 8 units a second, about 0.13 in a frame of 1/60 s. MoveTowards stops at the target
    // without overshooting.
    transform()->SetPosition(engine::math::MoveTowards(p, hit, 8.0f * engine().time().deltaTime()));
  }
};

class Spin : public engine::Behaviour {
 public:
  // Degrees around x, y and z. The default 90 around y turns 1.5 degrees in a frame of 1/60 s.
  Vector3 degreesPerSecond{0, 90, 0};
  void Update() override { transform()->Rotate(degreesPerSecond * engine().time().deltaTime()); }
};

// Each call makes a new material. Objects meant to share one must be given the same pointer, as
// the monsters are with `skin`.
std::shared_ptr<engine::Material> Lit(Color c) { return std::make_shared<engine::Material>(engine::ShaderKind::Lit, c); }

// `size` and `at` are in world units, unlike the UI helpers below, and the text keeps turning to
// the camera.
engine::WorldText* Label3D(engine::Engine& e, const char* text, Vector3 at, float size, Color c) {
  auto* t = e.CreateGameObject("WorldText")->AddComponent<engine::WorldText>();
  t->SetText(text);
  t->size = size;
  t->color = c;
  t->faceCamera = true;
  t->outlineColor = Color(0.05f, 0.05f, 0.15f, 0.9f);
  t->outlineWidth = 0.12f;
  t->transform()->SetPosition(at);
  return t;
}

// Base of the UI helpers: it creates the object under `parent` with its RectTransform, and callers
// add the visible component to the same object. `pos` is relative to the parent through the
// anchors, which stay at their defaults.
engine::ui::RectTransform* UiRect(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size, const char* name) {
  auto* rt = e.CreateGameObject(name, parent)->AddComponent<engine::ui::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

engine::ui::Text* UiText(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size, const char* text, int fontSize) {
  auto* t = UiRect(e, parent, pos, size, "Text")->gameObject()->AddComponent<engine::ui::Text>();
  t->SetText(text);
  t->fontSize = fontSize;
  t->fontStyle = engine::ui::Text::FontStyle::Bold;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->outlineColor = Color(0.05f, 0.05f, 0.12f, 0.85f);
  // The outline grows with the font, so large and small texts look alike: size 56 gets 3.92, size
  // 52 gets 3.64.
  t->outlineWidth = static_cast<float>(fontSize) * 0.07f;
  // Labels take no pointer hits, so a press on the button's text reaches the button below it.
  t->raycastTarget = false;
  return t;
}

// Always square, and out of pointer hits like the labels.
engine::ui::Image* UiIcon(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, float size, GameIcon icon) {
  auto* img = UiRect(e, parent, pos, {size, size}, "Icon")->gameObject()->AddComponent<engine::ui::Image>();
  img->sprite = GameIcons::Sprite(icon, 128);
  img->raycastTarget = false;
  return img;
}

// A bottom panel in the casual-game look: counters with icons and a button.
void BuildUiPanel(engine::Engine& e) {
  using engine::ui::SpriteFactory;
  // The canvas is the root that the panel hangs from. The panel's transform is in turn the parent
  // of everything placed on it, so moving the panel moves all its contents.
  auto* canvasGo = e.CreateGameObject("Canvas");
  canvasGo->AddComponent<engine::ui::Canvas>();
  engine::Transform* canvas = canvasGo->transform();
  auto* panel = UiRect(e, canvas, {0, -720}, {980, 340}, "Panel")->gameObject()->AddComponent<engine::ui::Image>();
  panel->sprite = SpriteFactory::PanelSprite(96, 96, 30, Color(0.08f, 0.09f, 0.2f, 0.8f), Color(0.18f, 0.2f, 0.38f, 0.8f), Color(1, 1, 1, 0.4f));
  // Sliced drawing keeps the corners of the small sprite unstretched when it is spread over a 980
  // by 340 panel.
  panel->type = engine::ui::Image::Type::Sliced;
  engine::Transform* p = panel->transform();
  // The title uses the returned Text to replace its default colour.
  UiText(e, p, {0, 110}, {900, 80}, "UI PANEL", 56)->color = Color::Bytes(255, 236, 120);
  UiIcon(e, p, {-380, 10}, 96, GameIcon::Coin);
  UiText(e, p, {-250, 10}, {180, 80}, "1250", 52);
  UiIcon(e, p, {-80, 10}, 96, GameIcon::Key);
  UiText(e, p, {10, 10}, {100, 80}, "3", 52);
  UiIcon(e, p, {140, 10}, 96, GameIcon::Gift);
  UiIcon(e, p, {260, 10}, 96, GameIcon::Star);
  UiIcon(e, p, {380, 10}, 96, GameIcon::MonsterFace);
  auto* button = UiRect(e, p, {0, -105}, {440, 110}, "Button")->gameObject()->AddComponent<engine::ui::Image>();
  button->sprite = SpriteFactory::PanelSprite(96, 96, 30, Color::Bytes(70, 180, 60), Color::Bytes(130, 230, 90), Color::Bytes(30, 90, 30));
  button->type = engine::ui::Image::Type::Sliced;
  // Button goes on the object that already has the Image, so the picture and the clickable area
  // share one rectangle.
  button->gameObject()->AddComponent<engine::ui::Button>();
  // Parented to the button and as large as it, which centres the label on it.
  UiText(e, button->transform(), {0, 0}, {440, 110}, "BUTTON", 54);
}

}  // namespace

void BuildTestScene(engine::Engine& e, const AppOptions&) {
  auto& world = e.GetSystem<engine::RenderWorld>();
  // The sky and the ambient light belong to the whole world, not to an object, so they are set on
  // the RenderWorld system.
  world.settings.skybox = engine::Material::Sky(Color::Bytes(70, 130, 220), Color::Bytes(200, 225, 250), Color::Bytes(90, 90, 110));
  world.settings.ambientLight = {0.45f, 0.45f, 0.5f, 1};

  auto* camGo = e.CreateGameObject("Main Camera");
  camGo->SetTag("MainCamera");
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->fieldOfView = 60;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = 200;
  // Looking down 36 degrees from 5.5 up, the view's centre meets the ground 5.5 / tan(36°) = 7.57
  // ahead, at z = 0.07. That puts the crowd and the ball near the middle of the picture.
  camGo->transform()->SetPosition({0, 5.5f, -7.5f});
  camGo->transform()->SetEulerAngles({36, 0, 0});

  auto* sun = e.CreateGameObject("Directional Light")->AddComponent<engine::Light>();
  sun->transform()->SetEulerAngles({50, -30, 0});
  sun->intensity = 0.85f;

  auto* ground = e.CreateGameObject("Ground")->AddComponent<engine::MeshRenderer>();
  ground->mesh = world.Primitive(PrimitiveType::Plane);
  ground->SetSharedMaterial(Lit(Color::Bytes(110, 160, 95)));
  // The ground and the road lie flat below everything else, so they are left out of shadow
  // casting.
  ground->castShadows = false;
  ground->transform()->SetLocalScale({2, 1, 3});

  auto* road = e.CreateGameObject("Road")->AddComponent<engine::MeshRenderer>();
  road->mesh = world.Primitive(PrimitiveType::Box);
  road->SetSharedMaterial(Lit(Color::Bytes(120, 120, 130)));
  road->castShadows = false;
  // A box 0.02 thick centred at 0.01 has its top at 0.02, just above the ground. At the same
  // height the two surfaces would flicker.
  road->transform()->SetPosition({0, 0.01f, 4});
  road->transform()->SetLocalScale({3, 0.02f, 20});

  // The row of primitives, red on the left through to green on the right.
  const struct {
    PrimitiveType type;
    Color color;
    Vector3 scale;
  } row[] = {{PrimitiveType::Box, Color::Bytes(220, 40, 40), {1, 1, 1}},
             {PrimitiveType::Sphere, Color::Bytes(240, 150, 40), {1, 1, 1}},
             {PrimitiveType::Capsule, Color::Bytes(240, 220, 60), {0.7f, 0.5f, 0.7f}},
             {PrimitiveType::Cylinder, Color::Bytes(60, 140, 230), {0.8f, 0.5f, 0.8f}},
             {PrimitiveType::Cone, Color::Bytes(50, 200, 70), {1, 1, 1}}};
  // The bound must match the number of entries in `row`.
  for (int i = 0; i < 5; ++i) {
    auto* r = e.CreateGameObject("Primitive")->AddComponent<engine::MeshRenderer>();
    r->mesh = world.Primitive(row[i].type);
    r->SetSharedMaterial(Lit(row[i].color));
    r->transform()->SetLocalScale(row[i].scale);
    // Centred on the third shape: x runs -3.2, -1.6, 0, 1.6, 3.2.
    r->transform()->SetPosition({(i - 2) * 1.6f, 0.5f, 3.0f});
  }

  // A crowd of small compound models (body, head, eyes) sharing materials: instanced.
  auto skin = Lit(Color::Bytes(150, 90, 220));
  // Unlit, so the eyes stay plain white whatever the light does.
  auto eye = std::make_shared<engine::Material>(engine::ShaderKind::Unlit, Color::White());
  for (int i = 0; i < 12; ++i) {
    engine::ModelBuilder b(e, "Monster");
    // Three rows of four. `i % 4` gives x from -1.05 to 1.05, and the whole-number division `i /
    // 4` gives z of 0.2, 0.9 and 1.6. Monster 6 stands at x = 0.35, z = 0.9.
    b.root()->transform()->SetPosition({(i % 4 - 1.5f) * 0.7f, 0, 0.2f + (i / 4) * 0.7f});
    // Turned round to face the camera, which stands at negative z. The eyes sit at positive z on
    // the model and so end up on the near side.
    b.root()->transform()->SetEulerAngles({0, 180, 0});
    auto* body = b.Add({.name = "Body", .shape = PrimitiveType::Capsule, .material = skin, .position = {0, 0.3f, 0}, .scale = {0.35f, 0.15f, 0.35f}});
    // Child of the body, so its numbers are multiplied by the body's scale: the height is 0.3 +
    // 2.6 * 0.15 = 0.69 and the size 1.2 * 0.35 = 0.42 wide by 2.4 * 0.15 = 0.36 high. Changing
    // the body's scale moves and resizes the head too.
    b.Add({.name = "Head", .shape = PrimitiveType::Sphere, .material = skin, .position = {0, 2.6f, 0}, .scale = {1.2f, 2.4f, 1.2f}, .parent = body->transform()});
    // The eyes hang from the unscaled root, so their position and size are direct measures in the
    // model. A change to the head does not carry them along.
    b.Add({.name = "EyeL", .shape = PrimitiveType::Sphere, .material = eye, .position = {-0.08f, 0.72f, 0.17f}, .scale = {0.09f, 0.09f, 0.09f}, .parent = b.root()->transform(), .castShadows = false});
    b.Add({.name = "EyeR", .shape = PrimitiveType::Sphere, .material = eye, .position = {0.08f, 0.72f, 0.17f}, .scale = {0.09f, 0.09f, 0.09f}, .parent = b.root()->transform(), .castShadows = false});
    (void)body;
  }

  // A fountain of particles.
  auto* fxGo = e.CreateGameObject("Fountain");
  // Kept off while the particle system is set up and switched on at the end, so that it starts
  // with the finished settings.
  fxGo->SetActive(false);
  fxGo->transform()->SetPosition({2.1f, 0.1f, 0.9f});
  fxGo->transform()->SetEulerAngles({-90, 0, 0});  // emit upwards
  auto* fx = fxGo->AddComponent<engine::ParticleSystem>();
  fx->startColor = Color::Bytes(255, 210, 80);
  fx->startSpeed = 4;
  fx->startSpeedMin = 2.5f;
  fx->startLifetime = 1.4f;
  fx->startSize = 0.35f;
  fx->startSizeMin = 0.15f;
  fx->gravityModifier = 0.5f;
  fx->shapeRadius = 0.1f;
  fx->shapeAngle = 15;
  // 60 a second living 1.4 s each settle at about 84 particles.
  fx->rateOverTime = 60;
  fx->sizeEnd = 0.3f;
  fx->blend = engine::BlendMode::Additive;
  fx->simulationSpace = engine::SimulationSpace::World;
  fxGo->SetActive(true);

  // A spinning box and the ball that follows the mouse.
  auto* spinner = e.CreateGameObject("Spinner")->AddComponent<engine::MeshRenderer>();
  spinner->mesh = world.Primitive(PrimitiveType::Box);
  spinner->SetSharedMaterial(Lit(Color::Bytes(250, 250, 250)));
  spinner->transform()->SetPosition({-2.1f, 0.6f, 0.9f});
  spinner->transform()->SetLocalScale({0.6f, 0.6f, 0.6f});
  // Replaces the default turn with one around two axes.
  spinner->gameObject()->AddComponent<Spin>()->degreesPerSecond = {30, 90, 0};

  auto* ball = e.CreateGameObject("Player")->AddComponent<engine::MeshRenderer>();
  ball->mesh = world.Primitive(PrimitiveType::Sphere);
  ball->SetSharedMaterial(Lit(Color::Bytes(255, 235, 60)));
  // Its centre is 0.35 up with a scale of 0.7, so the ball rests on the ground. DragOnGround keeps
  // that height.
  ball->transform()->SetPosition({0, 0.35f, -1.5f});
  ball->transform()->SetLocalScale({0.7f, 0.7f, 0.7f});
  ball->gameObject()->AddComponent<DragOnGround>();

  Label3D(e, "WORLD TEXT", {0, 2.5f, 4.5f}, 0.75f, Color::White());
  Label3D(e, "+12", {0, 1.25f, 0.7f}, 0.6f, Color::Bytes(255, 225, 70));
  BuildUiPanel(e);
}

}  // namespace app
