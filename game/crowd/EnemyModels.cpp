/*
 * Builds enemies, their bullet and the punch burst out of primitives, and registers each as a
 * template that is run when a copy is wanted. Register sets the layer rules, then makes one Shared
 * with the materials, skins, controllers and bullet pool; the enemy templates keep it alive and
 * the bullet template only watches it. BuildEnemy puts the gameplay components on the root, lets a
 * Body collect cloth renderers and ragdoll bones while parts are added, adds the extras of the
 * type, and then hands the collected lists to the managers. FillStorage registers on demand and
 * readies the punch pool.
 */
#include "game/crowd/EnemyModels.h"

#include <fmt/format.h>

#include <array>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/ui/WorldText.h"
#include "game/art/DataTextureSkin.h"
#include "game/art/EnemyAnimations.h"
#include "game/art/MapParts.h"
#include "game/art/PartMeshes.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/MonsterModels.h"
#include "game/crowd/RagdollBone.h"
#include "game/crowd/RagdollManager.h"
#include "game/crowd/ShieldPolice.h"
#include "game/crowd/SkinManager.h"
#include "game/crowd/ZombieAttack.h"
#include "game/crowd/ZombieBullet.h"
#include "game/crowd/ZombieEvent.h"
#include "game/crowd/ZombieManager.h"
#include "game/crowd/ZombieUI.h"
#include "game/kit/PooledEffect.h"
#include "game/kit/PrefabStorage.h"
#include "game/kit/SimplePool.h"
#include "game/vocab/EnumText.h"

namespace {

using engine::Color;
using engine::Engine;
using engine::GameObject;
using engine::Material;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;
using MaterialPtr = std::shared_ptr<Material>;

MaterialPtr Lit(const Color& c) { return std::make_shared<Material>(engine::ShaderKind::Lit, c); }
MaterialPtr Glow(const Color& c) { return std::make_shared<Material>(engine::ShaderKind::Unlit, c); }

// Made once per Register call and captured by the enemy templates, so building one more enemy
// creates no new material, skin texture or controller here.
struct Shared {
  MaterialPtr cloth = Lit(Color::White());  // takes the skin texture
  MaterialPtr face = Lit(Color::Bytes(240, 195, 160));
  MaterialPtr eye = Lit(Color::Bytes(25, 25, 30));
  MaterialPtr deadMark = Glow(Color::Bytes(30, 30, 30));
  MaterialPtr shoe = Lit(Color::Bytes(45, 40, 40));
  MaterialPtr hardHat = Lit(Color::Bytes(250, 200, 30));
  MaterialPtr band = Lit(Color::Bytes(200, 30, 40));
  MaterialPtr mask = Lit(Color::Bytes(25, 25, 35));
  MaterialPtr blade = Lit(Color::Bytes(215, 220, 230));
  MaterialPtr gun = Lit(Color::Bytes(40, 42, 48));
  MaterialPtr muzzleGlow = Glow(Color::Bytes(255, 60, 40));
  MaterialPtr shield = Lit(Color{0.55f, 0.7f, 0.9f, 0.8f});
  MaterialPtr helmet = Lit(Color::Bytes(20, 30, 80));
  MaterialPtr visor = Lit(Color::Bytes(230, 235, 240));
  MaterialPtr bossMask = Lit(Color::Bytes(235, 230, 220));
  MaterialPtr bossEye = Glow(Color::Bytes(255, 30, 20));
  MaterialPtr spike = Lit(Color::Bytes(60, 55, 70));
  MaterialPtr barBack = Glow(Color::Bytes(25, 25, 30));
  MaterialPtr barFill = Glow(Color::Bytes(235, 45, 45));
  MaterialPtr bullet = Glow(Color::Bytes(255, 40, 60));
  // Indexed by the number of a TypeSkinEnemy, so the value DefaultSkin returns has to stay below
  // 16. Register fills the slots before a template can run.
  std::array<std::shared_ptr<engine::Texture>, 16> skins;
  std::shared_ptr<SimplePool::Pool> gunPool;
  std::shared_ptr<engine::AnimatorController> standard = EnemyAnimations::Controller(EnemyAnimations::Kind::Standard);
  std::shared_ptr<engine::AnimatorController> shooter = EnemyAnimations::Controller(EnemyAnimations::Kind::Shooter);
};

// Parts under one enemy root, remembering the skin renderers and the ragdoll bones.
class Body {
 public:
  Body(Engine& e, GameObject* root) : parts_(e, root, PartMeshes::Choice(e.GetSystem<engine::RenderWorld>(), PartMeshes::kSmallEnemyPart)) {}
  Transform* Pivot(std::string_view name, Transform* parent, Vector3 pos) { return parts_.Pivot(name, parent, pos); }
  // With `skin` set, the renderer is also remembered in skinParts, which BuildEnemy later gives to
  // the SkinManager; the parts made with the cloth material are the ones that set it.
  engine::MeshRenderer* Part(std::string_view name, Transform* parent, PrimitiveType shape, const MaterialPtr& m, Vector3 pos, Vector3 scale,
                             Vector3 euler = Vector3(0), bool skin = false, bool shadow = true) {
    engine::MeshRenderer* r = parts_.Add({std::string(name), shape, m, pos, scale, euler, parent, shadow, false});
    if (skin) skinParts.emplace_back(r);
    return r;
  }
  // The body is attached to the given transform and remembered in bones, which end up in
  // RagdollManager.rgCraft: torso, head, two arms, two legs, in that order.
  engine::Rigidbody* Bone(Transform* t, Vector3 center, Vector3 size) {
    engine::Rigidbody* rb = RagdollBone::Add(t, center, size).body;
    bones.emplace_back(rb);
    return rb;
  }
  std::vector<engine::Ref<engine::Renderer>> skinParts;
  std::vector<engine::Ref<engine::Rigidbody>> bones;

 private:
  engine::ModelBuilder parts_;
};

engine::ParticleSystem* CoinBurst(Engine& e, Transform* root) {
  GameObject* go = e.CreateGameObject("CoinBurst", root);
  go->transform()->SetLocalPosition({0, 0.8f, 0});
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->playOnAwake = false;
  ps->loop = false;
  ps->duration = 0.2f;
  ps->rateOverTime = 0.0f;
  ps->bursts = {engine::ParticleBurst{0.0f, 14, 1, 0.1f}};
  ps->startLifetime = 0.7f;
  ps->startLifetimeMin = 0.45f;
  ps->startSpeed = 0.5f;
  ps->startSpeedMin = 0.25f;
  ps->startSize = 0.018f;
  ps->startSizeMin = 0.012f;
  ps->startColor = Color::Bytes(255, 205, 40);
  ps->shape = engine::ParticleShape::Sphere;
  ps->shapeRadius = 0.01f;
  ps->gravityModifier = 0.12f;
  ps->simulationSpace = engine::SimulationSpace::World;
  ps->sizeEnd = 0.6f;
  ps->maxParticles = 16;
  return ps;
}

// A bar above the head: dark back, red fill growing from the left end.
ZombieUI* HealthBar(const Shared& sh, Body& b, Transform* root, float height, float width) {
  Transform* bar = b.Pivot("HealthBar", root, {0, height, 0});
  auto* ui = bar->gameObject()->AddComponent<ZombieUI>();
  b.Part("Back", bar, PrimitiveType::Box, sh.barBack, {0, 0, 0.004f}, {width + 0.06f, 0.11f, 0.004f}, Vector3(0), false, false);
  // The pivot sits on the bar's left end and the box is pushed right by half a width, so scaling
  // the pivot in x shortens the bar from the right. At width 0.7 the pivot is at -0.35 and the box
  // covers -0.35 to 0.35; with an x scale of 0.5 it covers -0.35 to 0.
  Transform* fill = b.Pivot("Fill", bar, {-width * 0.5f, 0, 0});
  b.Part("FillBox", fill, PrimitiveType::Box, sh.barFill, {width * 0.5f, 0, 0}, {width, 0.07f, 0.004f}, Vector3(0), false, false);
  ui->imgHeart = engine::Ref<Transform>(fill);
  return ui;
}

int DefaultSkin(TypeEnemy type) {
  switch (type) {
    case TypeEnemy::SHOOTER: return static_cast<int>(TypeSkinEnemy::SKIN_JASON);
    case TypeEnemy::SUIT_NORMAL: return static_cast<int>(TypeSkinEnemy::SKIN_POLICE);
    case TypeEnemy::NINJA: return static_cast<int>(TypeSkinEnemy::SKIN_NINZA);
    case TypeEnemy::BIG: return static_cast<int>(TypeSkinEnemy::SKIN_MASTER);
    default: return static_cast<int>(TypeSkinEnemy::SKIN_WORKER);
  }
}

GameObject* BuildEnemy(Engine& e, const Shared& sh, TypeEnemy type) {
  using P = PrimitiveType;
  const bool big = type == TypeEnemy::BIG;
  GameObject* root = e.CreateGameObject(fmt::format("Enemy_{}", EnumText(type)));
  root->SetTag("Enemy");
  // Sizes and positions below are in model units and shrink with the root: a height of 1.1 becomes
  // 0.11 in the world, or 0.22 for the boss.
  root->transform()->SetLocalScale(Vector3(big ? EnemyModels::kBossScale : EnemyModels::kScale));
  auto* zm = root->AddComponent<ZombieManager>();
  zm->typeEnemy = type;
  auto* ev = root->AddComponent<ZombieEvent>();
  ev->zombieManager = engine::Ref<ZombieManager>(zm);
  auto* skin = root->AddComponent<SkinManager>();
  auto* rag = root->AddComponent<RagdollManager>();
  // The trigger wraps the character controller: both are 1.1 high and centred at 0.55, so they
  // stand on the root's origin, but the box reaches 0.31 to each side where the controller's
  // radius is 0.22.
  auto* trigger = root->AddComponent<engine::BoxCollider>();
  trigger->SetIsTrigger(true);
  trigger->center = {0, 0.55f, 0};
  trigger->size = {0.62f, 1.1f, 0.5f};
  trigger->SetLayer(EnemyModels::kLayerEnemy);
  auto* cc = root->AddComponent<engine::CharacterController>();
  cc->radius = 0.22f;
  cc->height = 1.1f;
  cc->center = {0, 0.55f, 0};

  Body b(e, root);
  Transform* torso = b.Pivot("Body", nullptr, {0, 0.62f, 0});
  b.Part("Torso", torso, P::Box, sh.cloth, {0, 0.02f, 0}, {0.5f, 0.46f, 0.28f}, Vector3(0), true);
  b.Bone(torso, {0, 0.02f, 0}, {0.5f, 0.46f, 0.28f});
  Transform* head = b.Pivot("Head", nullptr, {0, 0.98f, 0});
  b.Part("Face", head, P::Sphere, big ? sh.bossMask : sh.face, Vector3(0), Vector3(0.3f));
  b.Bone(head, Vector3(0), Vector3(0.3f));
  Transform* deadEyes = b.Pivot("DeadEyes", head, Vector3(0));
  for (float side : {-1.0f, 1.0f}) {
    b.Part("Eye", head, P::Sphere, big ? sh.bossEye : sh.eye, {0.06f * side, 0.03f, 0.135f}, Vector3(0.05f), Vector3(0), false, false);
    for (float roll : {45.0f, -45.0f})
      b.Part("DeadMark", deadEyes, P::Box, sh.deadMark, {0.06f * side, 0.03f, 0.15f}, {0.08f, 0.015f, 0.01f}, {0, 0, roll}, false, false);
  }
  deadEyes->gameObject()->SetActive(false);
  Transform* hands[2] = {nullptr, nullptr};
  for (int s = 0; s < 2; ++s) {
    const float side = s == 0 ? -1.0f : 1.0f;
    Transform* arm = b.Pivot(s == 0 ? "ArmL" : "ArmR", nullptr, {side * 0.32f, 0.82f, 0});
    b.Part("Sleeve", arm, P::Capsule, sh.cloth, {0, -0.19f, 0}, {0.14f, 0.2f, 0.14f}, Vector3(0), true);
    b.Part("Hand", arm, P::Sphere, sh.face, {0, -0.4f, 0}, Vector3(0.12f));
    b.Bone(arm, {0, -0.2f, 0}, {0.14f, 0.42f, 0.14f});
    hands[s] = b.Pivot("Grip", arm, {0, -0.42f, 0.04f});
  }
  for (float side : {-1.0f, 1.0f}) {
    Transform* leg = b.Pivot(side < 0 ? "LegL" : "LegR", nullptr, {side * 0.13f, 0.4f, 0});
    b.Part("Trouser", leg, P::Capsule, sh.cloth, {0, -0.17f, 0}, {0.17f, 0.19f, 0.17f}, Vector3(0), true);
    b.Part("Shoe", leg, P::Box, sh.shoe, {0, -0.36f, 0.04f}, {0.16f, 0.08f, 0.24f});
    b.Bone(leg, {0, -0.18f, 0}, {0.17f, 0.4f, 0.17f});
  }
  // Worker's hard hat and the headband of the alternative stance.
  GameObject* hat = b.Part("HardHat", head, P::Sphere, sh.hardHat, {0, 0.09f, 0}, {0.34f, 0.18f, 0.34f})->gameObject();
  GameObject* band = b.Part("Headband", head, P::Cylinder, sh.band, {0, 0.06f, 0}, {0.31f, 0.03f, 0.31f})->gameObject();
  hat->SetActive(false);
  band->SetActive(false);
  skin->objTurnOn = {engine::Ref<GameObject>(hat), engine::Ref<GameObject>(band)};

  switch (type) {
    case TypeEnemy::NINJA:
      b.Part("Mask", head, P::Sphere, sh.mask, {0, -0.03f, 0.02f}, {0.31f, 0.15f, 0.3f});
      b.Part("Blade", hands[1], P::Box, sh.blade, {0, 0, 0.2f}, {0.03f, 0.02f, 0.42f});
      break;
    case TypeEnemy::SHOOTER: {
      b.Part("Gun", hands[1], P::Box, sh.gun, {0, 0.02f, 0.12f}, {0.08f, 0.1f, 0.3f});
      Transform* muzzle = b.Pivot("Muzzle", hands[1], {0, 0.02f, 0.3f});
      b.Part("MuzzleGlow", muzzle, P::Sphere, sh.muzzleGlow, Vector3(0), Vector3(0.06f), Vector3(0), false, false);
      // Divided by the root scale to get a world distance: 1.2 / 0.1 = 12 model units, which the
      // root scales back to 1.2. A shooter on another scale would aim at another distance.
      Transform* aim = b.Pivot("Aim", nullptr, {0, 0.3f, EnemyModels::kAimAhead / EnemyModels::kScale});
      auto* attack = root->AddComponent<ZombieAttack>();
      attack->fxGun = e.resources().Load("Enemy/Bullet");
      attack->poolGun = sh.gunPool;
      attack->v3FxBegin = engine::Ref<Transform>(muzzle);
      attack->v3FxEnd = engine::Ref<Transform>(aim);
      break;
    }
    case TypeEnemy::SUIT_NORMAL: {
      auto* shield = root->AddComponent<ShieldPolice>();
      zm->shieldPolice = engine::Ref<ShieldPolice>(shield);
      auto piece = [&](std::string_view name, Transform* parent, const MaterialPtr& m, Vector3 pos, Vector3 size) {
        engine::MeshRenderer* r = b.Part(name, parent, P::Box, m, pos, size);
        // The body goes on the piece's own transform, which already carries the size as its scale,
        // so a unit box fits; the limbs above hang on unscaled pivots and give real sizes.
        engine::Rigidbody* rb = b.Bone(r->transform(), Vector3(0), Vector3(1));
        b.bones.pop_back();  // the shield falls on its own, not with the body
        shield->rgPolice.emplace_back(rb);
      };
      piece("RiotShield", nullptr, sh.shield, {0.05f, 0.55f, 0.3f}, {0.5f, 0.75f, 0.04f});
      piece("Helmet", head, sh.helmet, {0, 0.08f, 0}, {0.34f, 0.16f, 0.34f});
      piece("Visor", head, sh.visor, {0, 0.0f, 0.15f}, {0.26f, 0.08f, 0.03f});
      break;
    }
    case TypeEnemy::BIG:
      for (float side : {-1.0f, 1.0f})
        b.Part("ShoulderSpike", torso, P::Cone, sh.spike, {side * 0.25f, 0.28f, 0}, {0.12f, 0.2f, 0.12f}, {0, 0, -25 * side});
      break;
    default: break;
  }

  GameObject* fxTarget = b.Pivot("FxTarget", nullptr, {0, 0.65f, 0.1f})->gameObject();
  ev->v3FxTarget = engine::Ref<Transform>(fxTarget->transform());
  ev->psMoneyDead = engine::Ref<engine::ParticleSystem>(CoinBurst(e, root->transform()));
  // The boss's numbers are smaller but its scale is doubled: its bar hangs at 1.35 * 0.2 = 0.27
  // and its fill is 0.1 wide, against 0.142 and 0.07 for the others.
  ZombieUI* bar = HealthBar(sh, b, root->transform(), big ? 1.35f : 1.42f, big ? 0.5f : 0.7f);
  // The "!" a chaser shows when it notices the crowd.
  engine::WorldText* alert = MapParts::Label(e, root->transform(), {0, big ? 1.65f : 1.75f, 0}, 0.5f, "Alert");
  alert->SetText("!");
  alert->color = Color::Bytes(255, 60, 40);
  alert->outlineColor = Color::Bytes(255, 255, 255);
  alert->faceCamera = true;
  alert->gameObject()->SetActive(false);
  ev->objAlert = engine::Ref<GameObject>(alert->gameObject());
  bar->ZombieManager = engine::Ref<ZombieManager>(zm);

  // These are copies of the lists, so a cloth part or bone added through the Body after this point
  // would be neither reskinned nor part of the ragdoll.
  skin->renderSkin = b.skinParts;
  rag->rgCraft = b.bones;
  rag->goHide = {engine::Ref<GameObject>(deadEyes->gameObject())};
  auto* anim = root->AddComponent<engine::Animator>(type == TypeEnemy::SHOOTER ? sh.shooter : sh.standard);
  zm->aniZombie = engine::Ref<engine::Animator>(anim);
  zm->skinZombie = engine::Ref<SkinManager>(skin);
  zm->ragdollManager = engine::Ref<RagdollManager>(rag);
  // The look is applied when renderSkin and objTurnOn are already filled. The same number serves
  // as the skin type and as the index of its painted texture.
  skin->ChangeSkinEnemy(static_cast<TypeSkinEnemy>(DefaultSkin(type)), sh.skins[static_cast<size_t>(DefaultSkin(type))]);
  // Hit sparks play under the enemy: room for a volley's worth, so that a hit never grows the
  // list. A boss takes the whole crowd's fire, several sparks per monster at once.
  const size_t sparks = big ? 8 * static_cast<size_t>(CharacterManager::kMaxCount) : 16;
  // The child count is read after the body, bar, coin burst and alert are attached, so the spare
  // room comes on top of them; a part added later would use some of it up.
  root->transform()->ReserveChildren(static_cast<size_t>(root->transform()->childCount()) + sparks);
  return root;
}

// The mesh and the collider follow one scale: radius 0.5 times 0.026 gives a hit sphere of radius
// 0.013 in the world. The body is kinematic and without gravity, so forces and falling do not move
// it.
GameObject* BuildBullet(Engine& e, const Shared& sh) {
  GameObject* go = e.CreateGameObject("EnemyBullet");
  go->SetTag("EnemyBullet");
  go->transform()->SetLocalScale(Vector3(0.026f));
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->mesh =
      e.GetSystem<engine::RenderWorld>().Primitive(PrimitiveType::Sphere, engine::MeshDetail::Tiny);  // a few pixels across: hundreds fly at once
  r->SetSharedMaterial(sh.bullet);
  r->castShadows = false;
  auto* col = go->AddComponent<engine::SphereCollider>();
  col->SetIsTrigger(true);
  col->radius = 0.5f;
  col->SetLayer(EnemyModels::kLayerEnemyBullet);
  auto* rb = go->AddComponent<engine::Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  go->AddComponent<ZombieBullet>();
  // A short red trail, so the slow bullet reads as a threat coming.
  GameObject* trail = e.CreateGameObject("Trail", go->transform());
  auto* ps = trail->AddComponent<engine::ParticleSystem>();
  // 30 particles a second living 0.3 s make about 9 at a time, which fits the cap of 12. They have
  // no speed of their own and are simulated in world space, so they stay where they were dropped
  // while the bullet moves on.
  ps->rateOverTime = 30.0f;
  ps->startLifetime = 0.3f;
  ps->startSpeed = 0.0f;
  ps->startSize = 0.016f;
  ps->startColor = Color::Bytes(255, 90, 60);
  ps->simulationSpace = engine::SimulationSpace::World;
  ps->sizeEnd = 0.1f;
  ps->blend = engine::BlendMode::Additive;
  ps->maxParticles = 12;
  return go;
}

GameObject* BuildPunch(Engine& e) {
  GameObject* go = e.CreateGameObject("Punch");
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->loop = false;
  ps->duration = 0.1f;
  ps->rateOverTime = 0.0f;
  ps->bursts = {engine::ParticleBurst{0.0f, 10, 1, 0.1f}};
  ps->startLifetime = 0.25f;
  ps->startSpeed = 0.4f;
  ps->startSpeedMin = 0.15f;
  ps->startSize = 0.02f;
  ps->startColor = Color::Bytes(255, 245, 200);
  ps->shape = engine::ParticleShape::Sphere;
  ps->shapeRadius = 0.01f;
  ps->simulationSpace = engine::SimulationSpace::World;
  ps->sizeEnd = 0.1f;
  ps->blend = engine::BlendMode::Additive;
  // The last spark is gone by about 0.1 + 0.25 = 0.35 s, so half a second lets the burst finish
  // before its lifetime ends.
  go->AddComponent<PooledEffect>()->lifetime = 0.5f;
  return go;
}

}  // namespace

std::string EnemyModels::EnemyPath(TypeEnemy type) { return fmt::format("Enemy/{}", EnumText(type)); }

// The bullet template and its pool come before the enemies, because the shooter's template loads
// "Enemy/Bullet" and takes gunPool when it is run. Each call makes a fresh Shared and a fresh
// pool; enemies built earlier keep the pool they were given.
void EnemyModels::Register(engine::Engine& e) {
  auto& physics = e.GetSystem<engine::PhysicsWorld>();
  physics.IgnoreLayerCollision(kLayerEnemy, kLayerEnemy);
  physics.IgnoreLayerCollision(kLayerEnemy, MonsterModels::kLayerPeople);
  // Each layer is tested against three rules, and a pair is only ever switched off here. For l =
  // 12, the enemies, bullets are cut off while zones and pet reach stay on; for l = 13 all three
  // are cut, so bullets pass through zones, pet reaches and each other.
  for (int l = 0; l < 32; ++l) {
    if (l != MonsterModels::kLayerMonster) physics.IgnoreLayerCollision(kLayerEnemyBullet, l);
    if (l != 0 && l != MonsterModels::kLayerMonster && l != kLayerEnemy) physics.IgnoreLayerCollision(kLayerZone, l);
    if (l != kLayerEnemy) physics.IgnoreLayerCollision(kLayerPetReach, l);
  }
  auto sh = std::make_shared<Shared>();
  for (int s = 0; s < 16; ++s) sh->skins[static_cast<size_t>(s)] = DataTextureSkin::PaintSkin(s);
  auto& res = e.resources();
  // Weak: the shared looks hold the bullets' pool, which holds this template.
  engine::Prefab bullet{"Enemy/Bullet", [weak = std::weak_ptr<Shared>(sh)](Engine& en) -> GameObject* {
                          // The lock fails once the enemy templates, which hold the strong
                          // references, have been dropped; a pool still held by a shooter then
                          // gets no object from this template.
                          auto looks = weak.lock();
                          return looks ? BuildBullet(en, *looks) : nullptr;
                        }};
  // The pool has to be made before the next line moves the template into the registry.
  sh->gunPool = std::make_shared<SimplePool::Pool>(bullet);
  res.Register("Enemy/Bullet", std::move(bullet));
  res.Register("Fx/Punch", {"Fx/Punch", BuildPunch});
  for (const auto& m : EnumMemberList<TypeEnemy>()) {
    const TypeEnemy type = m.value;
    // The type is captured by value, one template per enum member, and the captured sh keeps the
    // looks alive as long as the template exists.
    res.Register(EnemyPath(type), {EnemyPath(type), [sh, type](Engine& en) { return BuildEnemy(en, *sh, type); }});
  }
}

void EnemyModels::FillStorage(engine::Engine& e, PrefabStorage& storage) {
  // "Fx/Punch" stands for the whole set here, as Register adds it together with the enemies;
  // without this step Load could have nothing to find.
  if (!e.resources().Has("Fx/Punch")) Register(e);
  storage.psPunch = *e.resources().Load("Fx/Punch");
  storage.poolPunch = std::make_shared<SimplePool::Pool>(storage.psPunch);
  SimplePool::Prewarm(e, storage.poolPunch, kPrewarmedPunches);
  storage.aniEnemy = {EnemyAnimations::Controller(EnemyAnimations::Kind::Ninja), EnemyAnimations::Controller(EnemyAnimations::Kind::Zombie)};
}
