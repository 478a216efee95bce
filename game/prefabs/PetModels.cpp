/*
 * Builds six small animated pets, their shot and a pick-up ring out of primitives, and registers a
 * builder for each under its own path. Register makes one animator controller, one glowing
 * material and one pool of shots; the builders hold them through shared pointers, so pets of
 * different kinds run on the same states and draw on the same pool. BuildPet hangs the moving
 * parts under a child called "Body", the name the controller's clips drive. "Pet/Shot" has to be
 * registered before a pet is built, since BuildPet loads it by path.
 */
#include "game/prefabs/PetModels.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "game/art/Spinner.h"
#include "game/crowd/BulletPet.h"
#include "game/crowd/EnemyModels.h"
#include "game/crowd/PetController.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;
using MaterialPtr = std::shared_ptr<engine::Material>;
constexpr float kTau = 6.2831853f;

// Makes a new material on each call, so a built pet has its own body, accent and eye materials,
// shared among its parts but not with the next pet.
MaterialPtr Lit(const Color& c) { return std::make_shared<engine::Material>(engine::ShaderKind::Lit, c); }

struct Look {
  Color body, accent;
};
// The row index is the pet id. BuildPet reads the first three bytes as the body colour and the
// last three as the accent, so rows must stay in the order of the ids it tests.
constexpr std::array<std::array<uint8_t, 6>, PetModels::kCount> kLooks = {{
    {200, 140, 80, 250, 235, 215},   // puppy
    {150, 150, 160, 250, 190, 200},  // kitten
    {255, 215, 60, 255, 140, 30},    // chick
    {90, 220, 120, 200, 255, 210},   // slime
    {170, 185, 200, 60, 200, 255},   // robot
    {200, 60, 60, 255, 200, 60},     // dragon
}};

// Attacks and death are entered from any state, so a running pet need not pass through Idle first.
// Clips find their target by the name "Body", which BuildPet must keep.
std::shared_ptr<engine::AnimatorController> Controller() {
  auto ctl = std::make_shared<engine::AnimatorController>("Pet");
  ctl->AddBool("isRun").AddBool("isFighting").AddBool("isDie").AddFloat("Power", 0.0f);
  auto clip = [](const char* name, float len, float hop, float lean) {
    auto c = std::make_shared<AnimationClip>(name, len);
    // The absolute sine gives two hops per clip, while the lean below swings once each way. Run,
    // 0.3 long, peaks at 0.15 high at times 0.075 and 0.225. Both curves end where they began, so
    // a repeat shows no jump.
    c->Animate("Body", AnimatedProperty::LocalPosition, [len, hop](float t) { return Vector3(0, hop * std::fabs(std::sin(kTau * t / len)), 0); });
    c->Animate("Body", AnimatedProperty::LocalRotation, [len, lean](float t) { return Vector3(lean * std::sin(kTau * t / len), 0, 0); });
    c->Bake();
    return c;
  };
  using Mode = engine::AnimatorConditionMode;
  auto& base = ctl->AddLayer("Base");
  base.AddState("Idle", clip("Idle", 1.2f, 0.04f, 3.0f)).AddTransition("Run").AddCondition(Mode::If, "isRun").duration = 0.1f;
  base.AddState("Run", clip("Run", 0.3f, 0.15f, 10.0f)).AddTransition("Idle").AddCondition(Mode::IfNot, "isRun").duration = 0.1f;
  // Three attack variants by "Power": a pounce, a spin and a double bite; each sends one shot.
  const float lens[3] = {0.6f, 0.8f, 0.5f};
  for (int v = 0; v < 3; ++v) {
    const std::string name = fmt::format("Attack{}", v);
    // Later variants move more: hops of 0.12, 0.17 and 0.22, with leans of -20, -30 and -40
    // degrees.
    auto a = clip(name.c_str(), lens[v], 0.12f + 0.05f * static_cast<float>(v), -20.0f - 10.0f * static_cast<float>(v));
    a->AddEvent(0.5f, "OnAttackFrame");
    auto& st = base.AddState(name, a);
    // Clearing isFighting leads back to Idle, and from there to Run if isRun is set; an attack has
    // no direct way to Run.
    st.AddTransition("Idle").AddCondition(Mode::IfNot, "isFighting").duration = 0.1f;
    auto& to = base.AddAnyStateTransition(name);
    to.AddCondition(Mode::If, "isFighting");
    // The ranges split at 0.5 and 1.5, midway between whole numbers, so Power 0, 1 and 2 pick
    // Attack0, Attack1 and Attack2. They must not overlap, or two attacks would qualify at once.
    if (v == 0) to.AddCondition(Mode::Less, "Power", 0.5f);
    if (v == 1) to.AddCondition(Mode::Greater, "Power", 0.5f).AddCondition(Mode::Less, "Power", 1.5f);
    if (v == 2) to.AddCondition(Mode::Greater, "Power", 1.5f);
    to.duration = 0.1f;
    // The condition goes on matching while isFighting stays true; without this the attack could
    // keep re-entering itself and start over.
    to.canTransitionToSelf = false;
  }
  auto die = std::make_shared<AnimationClip>("Die", 0.5f);
  // Tips the body over to 90 degrees by time 0.4, then the clamp holds it there for the last 0.1.
  die->Animate("Body", AnimatedProperty::LocalRotation, [](float t) { return Vector3(0, 0, std::min(1.0f, t / 0.4f) * 90.0f); });
  die->Bake();
  base.AddState("Die", die);
  base.AddAnyStateTransition("Die").AddCondition(Mode::If, "isDie").duration = 0.1f;
  base.defaultState = "Idle";
  return ctl;
}

// The id must lie in 0 to kCount - 1, as it indexes kLooks directly. Sizes below are in pet units
// that the root's scale shrinks: the body's height of 0.45 becomes 0.0225 in the level.
GameObject* BuildPet(engine::Engine& e, int id, const std::shared_ptr<engine::AnimatorController>& ctl,
                     const std::shared_ptr<SimplePool::Pool>& shots) {
  const auto& c = kLooks[static_cast<size_t>(id)];
  MaterialPtr body = Lit(Color::Bytes(c[0], c[1], c[2])), accent = Lit(Color::Bytes(c[3], c[4], c[5]));
  MaterialPtr eye = Lit(Color::Bytes(20, 20, 25));
  GameObject* root = e.CreateGameObject(fmt::format("Pet_{}", id));
  root->SetTag("Pet");
  root->transform()->SetLocalScale(Vector3(PetModels::kScale));
  auto& world = e.GetSystem<engine::RenderWorld>();
  // Returns the new part's transform so that it can be a parent in turn. A child inherits its
  // parent's scale, so sizes given under the head are fractions of the head.
  auto part = [&](Transform* parent, PrimitiveType shape, const MaterialPtr& m, Vector3 pos, Vector3 scale, Vector3 euler = Vector3(0)) {
    GameObject* go = e.CreateGameObject("Part", parent);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalScale(scale);
    go->transform()->SetLocalEulerAngles(euler);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = world.Primitive(shape, engine::MeshDetail::Coarse);
    r->SetSharedMaterial(m);
    return go->transform();
  };
  Transform* bodyT = e.CreateGameObject("Body", root->transform())->transform();
  bodyT->SetLocalPosition({0, 0.45f, 0});
  const bool slime = id == 3, robot = id == 4;
  part(bodyT, robot ? PrimitiveType::Box : PrimitiveType::Sphere, body, Vector3(0), slime ? Vector3(0.9f, 0.7f, 0.9f) : Vector3(0.7f, 0.6f, 0.8f));
  // The slime has no separate head: its face goes straight on the unscaled Body. Eye numbers
  // differ for that reason: 0.2 under a head of 0.55 comes to 0.11, close to the slime's 0.12.
  Transform* head = slime ? bodyT : part(bodyT, robot ? PrimitiveType::Box : PrimitiveType::Sphere, body, {0, 0.35f, 0.3f}, Vector3(0.55f));
  const float fz = slime ? 0.42f : 0.26f;
  for (float side : {-1.0f, 1.0f}) {
    part(head, PrimitiveType::Sphere, eye, {0.16f * side, slime ? 0.1f : 0.05f, fz}, Vector3(slime ? 0.12f : 0.2f));
    switch (id) {
      case 0: part(head, PrimitiveType::Sphere, accent, {0.3f * side, 0.1f, 0}, {0.15f, 0.35f, 0.2f}, {0, 0, 20 * side}); break;      // floppy ears
      case 1: part(head, PrimitiveType::Cone, body, {0.22f * side, 0.3f, 0}, {0.2f, 0.3f, 0.15f}); break;                             // pointed ears
      case 2: part(bodyT, PrimitiveType::Sphere, accent, {0.38f * side, 0, 0}, {0.15f, 0.3f, 0.4f}); break;                           // wings
      case 4: part(head, PrimitiveType::Cylinder, accent, {0.3f * side, 0.05f, 0}, {0.1f, 0.1f, 0.1f}, {0, 0, 90}); break;            // bolts
      case 5: part(bodyT, PrimitiveType::Cone, accent, {0.35f * side, 0.2f, -0.1f}, {0.35f, 0.4f, 0.1f}, {0, 0, -60 * side}); break;  // wings
      default: break;
    }
  }
  if (id == 2) part(head, PrimitiveType::Cone, accent, {0, 0, 0.32f}, {0.12f, 0.18f, 0.12f}, {90, 0, 0});  // beak
  if (id == 4) part(head, PrimitiveType::Cylinder, accent, {0, 0.4f, 0}, {0.05f, 0.2f, 0.05f});            // antenna
  if (id == 5) part(head, PrimitiveType::Cone, accent, {0, 0.3f, 0}, {0.15f, 0.25f, 0.15f});               // horn
  // Legs hang from the root, not from Body, so they stay put while the clips hop and tilt the
  // body. The slime gets none.
  if (!slime)
    for (float side : {-1.0f, 1.0f})
      for (float z : {-0.2f, 0.2f}) part(root->transform(), PrimitiveType::Capsule, body, {0.2f * side, 0.15f, z}, {0.15f, 0.15f, 0.15f});
  auto* reach = root->AddComponent<engine::SphereCollider>();
  reach->SetIsTrigger(true);
  // The collider is scaled with the root, so the division cancels that: 0.45 / 0.05 gives a local
  // radius of 9, which is 0.45 in the level.
  reach->radius = PetModels::kReach / PetModels::kScale;
  reach->SetLayer(EnemyModels::kLayerPetReach);
  auto* rb = root->AddComponent<engine::Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  auto* anim = root->AddComponent<engine::Animator>(ctl);
  auto* pet = root->AddComponent<PetController>();
  pet->animator = engine::Ref<engine::Animator>(anim);
  pet->FxAttack = e.resources().Load("Pet/Shot");
  pet->poolAttack = shots;
  // Sits under Body so that the muzzle follows the hops and leans. On a pet with a head, 0.6
  // forward is just past the face, which ends at 0.3 + 0.275 = 0.575.
  GameObject* mouth = e.CreateGameObject("Mouth", bodyT);
  mouth->transform()->SetLocalPosition({0, 0.3f, 0.6f});
  pet->tranAttack = engine::Ref<Transform>(mouth->transform());
  return root;
}

// The ring a road pet waits in: a glowing band turning on the road, so it reads as a pick-up.
GameObject* BuildPickup(engine::Engine& e, const MaterialPtr& glow) {
  GameObject* go = e.CreateGameObject("PetPickup");
  auto& world = e.GetSystem<engine::RenderWorld>();
  for (int k = 0; k < 8; ++k) {
    GameObject* dash = e.CreateGameObject("Dash", go->transform());
    const float a = kTau * static_cast<float>(k) / 8.0f;
    dash->transform()->SetLocalPosition({0.05f * std::cos(a), 0.002f, 0.05f * std::sin(a)});
    // Turning by minus the angle, converted to degrees, lays each dash's long z side along the
    // ring. At k = 2 the dash sits at +z and is turned by -90, so it runs along x.
    dash->transform()->SetLocalEulerAngles({0, -a * 57.29578f, 0});
    // Eight dashes share a circumference of about 0.314, or 0.039 each, so a length of 0.025
    // leaves visible gaps.
    dash->transform()->SetLocalScale({0.008f, 0.002f, 0.025f});
    auto* r = dash->AddComponent<engine::MeshRenderer>();
    r->mesh = world.Primitive(PrimitiveType::Box, engine::MeshDetail::Coarse);
    r->SetSharedMaterial(glow);
    r->castShadows = false;
  }
  go->AddComponent<Spinner>()->rotationSpeed = {0, 90, 0};
  return go;
}

GameObject* BuildShot(engine::Engine& e, const MaterialPtr& glow) {
  GameObject* go = e.CreateGameObject("PetShot");
  go->SetTag("Bullet");
  go->transform()->SetLocalScale(Vector3(0.022f));
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->mesh =
      e.GetSystem<engine::RenderWorld>().Primitive(PrimitiveType::Sphere, engine::MeshDetail::Tiny);  // a few pixels across: hundreds fly at once
  r->SetSharedMaterial(glow);
  r->castShadows = false;
  auto* col = go->AddComponent<engine::SphereCollider>();
  col->SetIsTrigger(true);
  // Local units again: at the shot's scale of 0.022 this is 0.011, the radius of the visible
  // sphere.
  col->radius = 0.5f;
  auto* rb = go->AddComponent<engine::Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  // Its mover comes with it: a launch sets the target and adds nothing.
  go->AddComponent<BulletPet>();
  return go;
}

}  // namespace

void PetModels::Register(engine::Engine& e) {
  auto ctl = Controller();
  auto glow = std::make_shared<engine::Material>(engine::ShaderKind::Unlit, Color::Bytes(120, 255, 200));
  auto& res = e.resources();
  engine::Prefab shot{"Pet/Shot", [glow](engine::Engine& en) { return BuildShot(en, glow); }};
  // The pool is built from the prefab before the next line moves it into the registry; in the
  // other order it would receive a moved-from prefab.
  auto shots = std::make_shared<SimplePool::Pool>(shot);
  res.Register("Pet/Shot", std::move(shot));
  res.Register("Pet/Pickup", {"Pet/Pickup", [glow](engine::Engine& en) { return BuildPickup(en, glow); }});
  for (int k = 0; k < kCount; ++k) {
    std::string path = fmt::format("Pet/{}", k);
    // Captures by value, because the builder runs after this loop has ended; the shared pointers
    // keep the controller and pool alive as long as the builder exists.
    res.Register(path, {path, [k, ctl, shots](engine::Engine& en) { return BuildPet(en, k, ctl, shots); }});
  }
}
