#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "app/Content.h"

namespace app {
namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vector3;

// Follows touch 0 across the ground (y = 0) while it is held.
class DragOnGround : public engine::Behaviour {
 public:
  void Update() override {
    auto& in = engine().input();
    if (!in.GetMouseButton(0)) return;
    engine::Camera* cam = engine::Camera::main(engine());
    if (!cam) return;
    engine::Ray r = cam->ScreenPointToRay(in.mousePosition());
    if (r.direction.y > -1e-4f) return;
    float t = -r.origin.y / r.direction.y;
    Vector3 hit = r.GetPoint(t);
    Vector3 p = transform()->position();
    hit.y = p.y;
    transform()->SetPosition(engine::math::MoveTowards(p, hit, 8.0f * engine().time().deltaTime()));
  }
};

class Spin : public engine::Behaviour {
 public:
  Vector3 degreesPerSecond{0, 90, 0};
  void Update() override { transform()->Rotate(degreesPerSecond * engine().time().deltaTime()); }
};

std::shared_ptr<engine::Material> Lit(Color c) { return std::make_shared<engine::Material>(engine::ShaderKind::Lit, c); }

}  // namespace

void BuildTestScene(engine::Engine& e, const AppOptions&) {
  auto& world = e.GetSystem<engine::RenderWorld>();
  world.settings.skybox = engine::Material::Sky(Color::Bytes(70, 130, 220), Color::Bytes(200, 225, 250), Color::Bytes(90, 90, 110));
  world.settings.ambientLight = {0.45f, 0.45f, 0.5f, 1};

  auto* camGo = e.CreateGameObject("Main Camera");
  camGo->SetTag("MainCamera");
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->fieldOfView = 60;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = 200;
  camGo->transform()->SetPosition({0, 5.5f, -7.5f});
  camGo->transform()->SetEulerAngles({36, 0, 0});

  auto* sun = e.CreateGameObject("Directional Light")->AddComponent<engine::Light>();
  sun->transform()->SetEulerAngles({50, -30, 0});
  sun->intensity = 0.85f;

  auto* ground = e.CreateGameObject("Ground")->AddComponent<engine::MeshRenderer>();
  ground->mesh = world.Primitive(PrimitiveType::Plane);
  ground->SetSharedMaterial(Lit(Color::Bytes(110, 160, 95)));
  ground->castShadows = false;
  ground->transform()->SetLocalScale({2, 1, 3});

  auto* road = e.CreateGameObject("Road")->AddComponent<engine::MeshRenderer>();
  road->mesh = world.Primitive(PrimitiveType::Box);
  road->SetSharedMaterial(Lit(Color::Bytes(120, 120, 130)));
  road->castShadows = false;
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
  for (int i = 0; i < 5; ++i) {
    auto* r = e.CreateGameObject("Primitive")->AddComponent<engine::MeshRenderer>();
    r->mesh = world.Primitive(row[i].type);
    r->SetSharedMaterial(Lit(row[i].color));
    r->transform()->SetLocalScale(row[i].scale);
    r->transform()->SetPosition({(i - 2) * 1.6f, 0.5f, 3.0f});
  }

  // A crowd of small compound models (body, head, eyes) sharing materials: instanced.
  auto skin = Lit(Color::Bytes(150, 90, 220));
  auto eye = std::make_shared<engine::Material>(engine::ShaderKind::Unlit, Color::White());
  for (int i = 0; i < 12; ++i) {
    engine::ModelBuilder b(e, "Monster");
    b.root()->transform()->SetPosition({(i % 4 - 1.5f) * 0.7f, 0, 0.2f + (i / 4) * 0.7f});
    b.root()->transform()->SetEulerAngles({0, 180, 0});
    auto* body = b.Add({.name = "Body", .shape = PrimitiveType::Capsule, .material = skin, .position = {0, 0.3f, 0}, .scale = {0.35f, 0.15f, 0.35f}});
    b.Add({.name = "Head", .shape = PrimitiveType::Sphere, .material = skin, .position = {0, 2.6f, 0}, .scale = {1.2f, 2.4f, 1.2f}, .parent = body->transform()});
    b.Add({.name = "EyeL", .shape = PrimitiveType::Sphere, .material = eye, .position = {-0.08f, 0.72f, 0.17f}, .scale = {0.09f, 0.09f, 0.09f}, .parent = b.root()->transform(), .castShadows = false});
    b.Add({.name = "EyeR", .shape = PrimitiveType::Sphere, .material = eye, .position = {0.08f, 0.72f, 0.17f}, .scale = {0.09f, 0.09f, 0.09f}, .parent = b.root()->transform(), .castShadows = false});
    (void)body;
  }

  // A fountain of particles.
  auto* fxGo = e.CreateGameObject("Fountain");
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
  spinner->gameObject()->AddComponent<Spin>()->degreesPerSecond = {30, 90, 0};

  auto* ball = e.CreateGameObject("Player")->AddComponent<engine::MeshRenderer>();
  ball->mesh = world.Primitive(PrimitiveType::Sphere);
  ball->SetSharedMaterial(Lit(Color::Bytes(255, 235, 60)));
  ball->transform()->SetPosition({0, 0.35f, -1.5f});
  ball->transform()->SetLocalScale({0.7f, 0.7f, 0.7f});
  ball->gameObject()->AddComponent<DragOnGround>();
}

}  // namespace app
