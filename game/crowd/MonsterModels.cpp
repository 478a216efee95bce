/*
 * Builds the crowd's monsters, bystanders, bullets, hit bursts and bullet wall from primitive
 * shapes, and turns a standing monster from one model into another without rebuilding it. Register
 * makes the materials, controllers and sounds once, sets up the bullet pools, records a layout per
 * model, and registers factories that share all of it. LayOut describes a body for both uses: with
 * a real root it creates the parts, with a MonsterLayout it records them. ChangeModel applies a
 * recorded layout, and FinishDress puts on its mesh parts, at once or later. Register has to run
 * before these templates are loaded; FillConfig sees to that when the bullet container is absent.
 */
#include "game/crowd/MonsterModels.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "game/art/MonsterAnimations.h"
#include "game/art/MonsterRig.h"
#include "game/art/PartMeshes.h"
#include "game/crowd/BulletHomingMover.h"
#include "game/crowd/BulletStraightMover.h"
#include "game/crowd/FxBulletManager.h"
#include "game/crowd/MonsterDresser.h"
#include "game/crowd/MonsterEvent.h"
#include "game/crowd/MonsterLayout.h"
#include "game/crowd/MonsterManager.h"
#include "game/crowd/MonsterPartBuilder.h"
#include "game/crowd/RagdollManager.h"
#include "game/crowd/SkinManager.h"
#include "game/crowd/SpawnPop.h"
#include "game/crowd/WallDeleteBullet.h"
#include "game/kit/PooledEffect.h"
#include "game/kit/SimplePool.h"

namespace {

using engine::Color;
using engine::Engine;
using engine::GameObject;
using engine::Material;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;
using MaterialPtr = std::shared_ptr<Material>;

// Entry i is both the exclusive upper end of model i and the lower end of model i + 1, so the
// ranges join without gap or overlap. It needs one entry fewer than there are models, in ascending
// order. Model 3, for instance, runs from entry 2 to entry 3: powers 50 to 79.
constexpr int kPowerBelow[22] = {10, 30, 50, 80, 110, 140, 180, 220, 250, 280, 300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 800, 850};

// Skin colours, from small green blobs through blues, purples, reds and oranges to the black
// and golden giants.
constexpr std::array<std::array<uint8_t, 3>, MonsterModels::kCount> kSkin = {{
    {120, 205, 90}, {80, 195, 140}, {60, 185, 195}, {70, 145, 225}, {90, 105, 235}, {130, 90, 225}, {170, 80, 215}, {215, 80, 195},
    {235, 80, 140}, {230, 65, 75},  {240, 110, 55}, {245, 150, 45}, {240, 205, 55}, {175, 210, 55}, {55, 160, 90},  {35, 120, 150},
    {45, 75, 175},  {100, 50, 155}, {150, 35, 95},  {175, 30, 40},  {45, 45, 70},   {28, 28, 32},   {235, 185, 50},
}};

Color Rgb(const std::array<uint8_t, 3>& c) { return Color::Bytes(c[0], c[1], c[2]); }
// Moves each channel the fraction t of its way to 1, so it can't overshoot for t in 0..1: 0.6 with
// t = 0.5 gives 0.8. Alpha is set to 1 whatever the input had.
Color Lighter(const Color& c, float t) { return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, 1}; }
// Scales each channel towards black: 0.6 with t = 0.35 gives 0.39. Alpha is set to 1 here too.
Color Darker(const Color& c, float t) { return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), 1}; }
MaterialPtr Lit(const Color& c) { return std::make_shared<Material>(engine::ShaderKind::Lit, c); }
MaterialPtr Glow(const Color& c) { return std::make_shared<Material>(engine::ShaderKind::Unlit, c); }

// One set per model, shared by the monsters wearing it, so changing a material here shows on all
// of them.
struct ModelAssets {
  MaterialPtr skin, belly, accent, horn, eyeWhite, pupil, mouth, tooth, deadMark;
  // ChangeModel compares this pointer with the animator's current controller to notice a change to
  // the same model, so each model needs its own controller object.
  std::shared_ptr<engine::AnimatorController> controller;
  MonsterManager::Clip happy, dead;
  Color fx;
};

using BulletPools = std::array<std::shared_ptr<SimplePool::Pool>, MonsterModels::kBulletTiers>;

// Holds neither pools nor templates. The bullet factories capture this struct, and a pool in here
// would close a ring of shared pointers that never frees.
struct Shared {
  std::array<ModelAssets, MonsterModels::kCount> models;
  std::array<std::vector<MaterialPtr>, MonsterModels::kHeldItems> items;
  std::array<MaterialPtr, MonsterModels::kBulletTiers> bullet;
  MaterialPtr hitFx;
};

}  // namespace

// What a monster needs to change model: the looks, and the bullets of each tier (the bullets'
// own templates hold the looks only, so that nothing here holds itself).
struct MonsterRigAssets {
  std::shared_ptr<const Shared> looks;
  // Plain pointers obtained from the engine's resources in Register; this struct does not free
  // them.
  std::array<const engine::Prefab*, MonsterModels::kBulletTiers> bulletPrefabs{};
  BulletPools pools;
  std::shared_ptr<SimplePool::Pool> hits;
  std::array<MonsterLayout, MonsterModels::kCount> layouts;  // each model's dress of the rig's slots
};

namespace {

// Integer division makes tiers of six models: 0..5, 6..11, 12..17, and the last five, 18..22, in
// tier 3. The result indexes arrays of kBulletTiers entries, so k must already be within 0..22.
int Tier(int k) { return k / 6; }

std::shared_ptr<Shared> MakeShared() {
  auto sh = std::make_shared<Shared>();
  for (int k = 0; k < MonsterModels::kCount; ++k) {
    ModelAssets& a = sh->models[static_cast<size_t>(k)];
    Color skin = Rgb(kSkin[static_cast<size_t>(k)]);
    a.skin = Lit(skin);
    a.belly = Lit(Lighter(skin, 0.45f));
    // The last three models, 20 to 22, get a golden accent in place of a darker shade of their
    // skin. It colours feet, spikes and crown, and the hands from tier 2 up.
    a.accent = Lit(k >= 20 ? Color::Bytes(240, 190, 60) : Darker(skin, 0.35f));
    a.horn = Lit(k < 12 ? Color::Bytes(245, 235, 205) : k < 20 ? Color::Bytes(55, 40, 40) : Color::Bytes(250, 205, 70));
    a.eyeWhite = Lit(k == 21 ? Color::Bytes(255, 230, 120) : Color::Bytes(250, 250, 250));
    a.pupil = k >= 19 ? Glow(Color::Bytes(255, 40, 30)) : Lit(Color::Bytes(25, 25, 35));
    a.mouth = Lit(Color::Bytes(70, 20, 30));
    a.tooth = Lit(Color::Bytes(255, 255, 240));
    a.deadMark = Glow(Color::Bytes(30, 30, 30));
    a.controller = MonsterAnimations::Controller(k, MonsterModels::kAttackSeconds);
    // Now, not when a monster first takes it: a crowd changing model must not build anything,
    // nor look the controller over again.
    a.controller->Freeze();
    // Small monsters squeak high, big ones grunt low.
    const int base = 86 - k;
    using N = engine::ClipSynth::Note;
    // The happy tune climbs from the base note by 4 and 7, while the dead one below falls from it
    // by 5 and 12. The base drops by one per model, from 86 for model 0 to 64 for model 22. The
    // index in the name keeps the clips of different models apart.
    a.happy = engine::ClipSynth::Melody(fmt::format("MonsterHappy{}", k), {N{base, 0.5f}, N{base + 4, 0.5f}, N{base + 7, 1.0f}}, 480.0f,
                                        k < 12 ? engine::ClipSynth::Wave::Square : engine::ClipSynth::Wave::Saw, 0.4f);
    a.dead = engine::ClipSynth::Melody(fmt::format("MonsterDead{}", k), {N{base, 0.5f}, N{base - 5, 0.5f}, N{base - 12, 1.5f}}, 400.0f,
                                       engine::ClipSynth::Wave::Triangle, 0.5f);
    a.fx = Lighter(skin, 0.3f);
  }
  // The index is the accessory id, and the order inside each list is fixed: AddHeldItems picks the
  // materials by position, as in m[0][0] for the blade and m[0][1] for the guard.
  auto& it = sh->items;
  it[0] = {Lit(Color::Bytes(210, 215, 225)), Lit(Color::Bytes(230, 180, 50))};   // sword: blade, guard
  it[1] = {Lit(Color::Bytes(250, 250, 250)), Lit(Color::Bytes(255, 105, 180))};  // lollipop: stick, candy
  it[2] = {Lit(Color::Bytes(50, 90, 200)), Lit(Color::Bytes(240, 200, 60))};     // shield: disc, boss
  it[3] = {Lit(Color::Bytes(130, 85, 45)), Lit(Color::Bytes(120, 125, 135))};    // hammer: handle, head
  it[4] = {Lit(Color::Bytes(30, 30, 35)), Glow(Color::Bytes(255, 230, 60))};     // wand: stick, star
  it[5] = {Lit(Color::Bytes(240, 240, 240)), Lit(Color::Bytes(230, 40, 50))};    // balloon: string, balloon
  sh->bullet = {Glow(Color::Bytes(90, 240, 255)), Glow(Color::Bytes(200, 120, 255)), Glow(Color::Bytes(255, 160, 40)),
                Glow(Color::Bytes(255, 70, 60))};
  sh->hitFx = Glow(Color::Bytes(255, 220, 150));
  return sh;
}

// The mesh of a torso together with the extents that face, horns, spikes and arms are placed by.
// The extents are not computed from scale, so a change to one needs the other changed to match.
struct BodyShape {
  PrimitiveType mesh;
  Vector3 scale;
  float halfW, halfD, top;  // in the body pivot's frame
};

// halfW and halfD are half the scale's x and z. For spheres and boxes top is about half of scale y
// (0.86 gives 0.43), but for the capsule it equals scale y (0.46), as that mesh is two units tall
// at scale 1.
BodyShape ShapeOf(int k) {
  switch (Tier(k)) {
    case 0: return {PrimitiveType::Sphere, {0.9f, 0.85f, 0.8f}, 0.45f, 0.4f, 0.42f};
    case 1: return {PrimitiveType::Capsule, {0.82f, 0.46f, 0.74f}, 0.41f, 0.37f, 0.46f};
    case 2: return {PrimitiveType::Box, {0.9f, 0.8f, 0.7f}, 0.45f, 0.35f, 0.4f};
    default: return {PrimitiveType::Box, {1.0f, 0.86f, 0.76f}, 0.5f, 0.38f, 0.43f};
  }
}

struct Eye {
  float x, y;
};
// Only the first count entries of at are real eyes; the rest stay zero and must not be drawn. All
// eyes of one model share the radius.
struct Eyes {
  static constexpr int kMost = 4;
  std::array<Eye, kMost> at{};
  int count = 0;
  float radius = 0;
};

// More eyes come with smaller radii so that they fit on the face: one of 0.2 up to model 3, two of
// 0.13 up to model 11, three of 0.11 up to model 17, then four of 0.095.
Eyes EyesOf(int k) {
  if (k < 4) return {{{{0, 0.14f}}}, 1, 0.2f};
  if (k < 12) return {{{{-0.16f, 0.14f}, {0.16f, 0.14f}}}, 2, 0.13f};
  if (k < 18) return {{{{-0.2f, 0.1f}, {0.2f, 0.1f}, {0, 0.26f}}}, 3, 0.11f};
  return {{{{-0.18f, 0.06f}, {0.18f, 0.06f}, {-0.12f, 0.25f}, {0.12f, 0.25f}}}, 4, 0.095f};
}

// Teeth and back spikes vary in number between models, but the slots set aside for them must not.
// Each bound has to be at least the largest count in use, since the difference goes to Unused and
// must not turn negative.
constexpr int kMostTeeth = 2 * (MonsterModels::kCount - 1) / 6;
// A model has k / 3 spikes, so the bound comes from the last one: 22 / 3 = 7. A different spike
// rule in AddHornsAndSpikes needs the same change here.
constexpr int kMostSpikes = (MonsterModels::kCount - 1) / 3;
constexpr int kCrownPoints = 5;

void AddFace(MonsterPartBuilder& b, const ModelAssets& a, int k, const BodyShape& shape, Transform* body, Transform* deadEyes) {
  const Eyes eyes = EyesOf(k);
  const float r = eyes.radius;
  // A box has a flat front at its full half depth. The sphere and capsule curve away, so their
  // face sits further in: 0.4 * 0.86 = 0.344 for tier 0.
  const float front = shape.halfD * (shape.mesh == PrimitiveType::Box ? 1.0f : 0.86f);
  for (int n = 0; n < Eyes::kMost; ++n) {
    // A missing eye still claims its slots, in the same order as a real one: one eye, one pupil,
    // two marks. Skipping them would shift each later slot, and a change of model would dress the
    // wrong parts.
    if (n >= eyes.count) {
      b.Unused(1, "Eye", body);
      b.Unused(1, "Pupil", body);
      b.Unused(2, "DeadMark", deadEyes);
      continue;
    }
    const Eye& eye = eyes.at[static_cast<size_t>(n)];
    // The eyeball's centre lies 0.4 r behind the front, so 0.6 r of it bulges out.
    b.Part("Eye", body, PrimitiveType::Sphere, a.eyeWhite, {eye.x, eye.y, front - r * 0.4f}, Vector3(2 * r));
    // The pupil's far end reaches front + 0.9 r, which is 0.3 r beyond the eyeball's; placed much
    // further back it would vanish inside the white.
    b.Part("Pupil", body, PrimitiveType::Sphere, a.pupil, {eye.x, eye.y, front + r * 0.45f}, Vector3(r * 0.9f));
    // Crossed-out eyes, shown on the dead body.
    for (float roll : {45.0f, -45.0f})
      b.Part("DeadMark", deadEyes, PrimitiveType::Box, a.deadMark, {eye.x, eye.y, front + r * 0.7f}, {2.2f * r, 0.35f * r, 0.05f}, {0, 0, roll},
             false);
  }
  b.Part("Belly", body, PrimitiveType::Sphere, a.belly, {0, -0.12f, front - 0.08f}, {shape.halfW * 1.2f, 0.45f, 0.14f});
  // Two teeth per tier: none, 2, 4 or 6.
  const int teeth = 2 * Tier(k);
  if (Tier(k) == 0) {
    // Tier 0 has a rounder, toothless mouth. It is still one "Mouth" part, so both branches fill
    // the same slot, with a different mesh.
    b.Part("Mouth", body, PrimitiveType::Sphere, a.mouth, {0, -0.1f, front}, {0.2f, 0.05f, 0.05f});
  } else {
    const float width = 0.26f + 0.04f * static_cast<float>(Tier(k));
    b.Part("Mouth", body, PrimitiveType::Box, a.mouth, {0, -0.1f, front}, {width, 0.07f, 0.03f});
    for (int t = 0; t < teeth; ++t) {
      // Centres each tooth in an equal share of the mouth's width. In tier 1 the width is 0.30 for
      // two teeth, which puts them at -0.075 and 0.075.
      float x = -width / 2 + width * (static_cast<float>(t) + 0.5f) / static_cast<float>(teeth);
      // Turned half round so that the cone's tip points down.
      b.Part("Tooth", body, PrimitiveType::Cone, a.tooth, {x, -0.085f, front + 0.02f}, {0.05f, 0.07f, 0.05f}, {180, 0, 0});
    }
  }
  b.Unused(kMostTeeth - teeth, "Tooth", body);
}

void AddHornsAndSpikes(MonsterPartBuilder& b, const ModelAssets& a, int k, const BodyShape& shape, Transform* body) {
  const float top = shape.top;
  // Lengthens the first pair of horns by 0.01 per model: 0.19 for model 3, 0.24 for model 8, then
  // 0.35 for model 9 and 0.48 for model 22. The roll of each horn is multiplied by side, so that
  // both lean outwards.
  const float grow = 0.01f * static_cast<float>(k);
  // The first pair: small horns from model 3, big ones from model 9.
  if (k >= 3 && k < 9) {
    for (float side : {-1.0f, 1.0f})
      b.Part("Horn", body, PrimitiveType::Cone, a.horn, {0.18f * side, top + 0.06f, 0}, {0.12f, 0.16f + grow, 0.12f}, {0, 0, -15 * side});
  } else if (k >= 9) {
    const float h = 0.26f + grow;
    for (float side : {-1.0f, 1.0f})
      b.Part("Horn", body, PrimitiveType::Cone, a.horn, {0.24f * side, top + h * 0.3f, -0.02f}, {0.16f, h, 0.16f}, {-10, 0, -30 * side});
  } else {
    // Each branch of this function accounts for the same number of slots, by Part or by Unused.
    // Keep that balance when adding a variant.
    b.Unused(2, "Horn", body);
  }
  // The second, inner pair.
  if (k >= 15 && k != 22) {
    for (float side : {-1.0f, 1.0f})
      b.Part("Horn", body, PrimitiveType::Cone, a.horn, {0.09f * side, top + 0.05f, 0.08f}, {0.08f, 0.14f, 0.08f}, {15, 0, -10 * side});
  } else {
    b.Unused(2, "Horn", body);
  }
  // The inner horns are left out for this model above, because the crown sits where they would
  // stand.
  if (k == 22) {  // the crown of the strongest
    b.Part("Crown", body, PrimitiveType::Cylinder, a.accent, {0, top + 0.04f, 0.02f}, {0.34f, 0.04f, 0.34f});
    for (int p = 0; p < kCrownPoints; ++p) {
      // Spreads the points evenly round the ring, 72 degrees apart, starting at the front. The 5
      // here has to agree with kCrownPoints.
      float ang = 6.2831853f * static_cast<float>(p) / 5.0f;
      b.Part("CrownPoint", body, PrimitiveType::Cone, a.accent, {0.15f * std::sin(ang), top + 0.14f, 0.02f + 0.15f * std::cos(ang)},
             {0.07f, 0.14f, 0.07f});
    }
  } else {
    b.Unused(1, "Crown", body);
    b.Unused(kCrownPoints, "CrownPoint", body);
  }
  const int spikes = k / 3;
  for (int s = 0; s < spikes; ++s) {
    // Runs from 0 for the top spike to 1 for the lowest. A single spike (models 3 to 5) goes
    // halfway, which also avoids dividing by spikes - 1 = 0.
    const float f = spikes == 1 ? 0.5f : static_cast<float>(s) / static_cast<float>(spikes - 1);
    // From 0.85 of top down to 0.45 of top below the pivot. With the single spike of model 3, top
    // is 0.42 and y = 0.357 - 0.273 = 0.084.
    const float y = top * 0.85f - f * top * 1.3f;
    // From five spikes on (model 15) one column gets crowded, so they alternate between two
    // columns.
    const float x = spikes > 4 ? (s % 2 == 0 ? -0.1f : 0.1f) : 0.0f;
    b.Part("Spike", body, PrimitiveType::Cone, a.accent, {x, y, -shape.halfD + 0.02f}, {0.1f, 0.13f + 0.004f * k, 0.1f}, {-70 + 30 * f, 0, 0});
  }
  b.Unused(kMostSpikes - spikes, "Spike", body);
}

// Hangs all accessories in the hand slot, switched off. They use the Fixed calls because they are
// the same for every model and a change of model leaves them alone.
void AddHeldItems(MonsterPartBuilder& b, const Shared& sh, Transform* slot, std::vector<engine::Ref<GameObject>>& out) {
  const auto& m = sh.items;
  // Items are appended in call order, so the calls below must run from 0 to 5 and out must start
  // empty for out[id] to be accessory id.
  auto item = [&](int id) {
    Transform* t = b.FixedPivot(fmt::format("Item{}", id), slot, Vector3(0));
    out.emplace_back(t->gameObject());
    return t;
  };
  using P = PrimitiveType;
  Transform* sword = item(0);
  b.FixedPart("Blade", sword, P::Box, m[0][0], {0, 0, 0.3f}, {0.06f, 0.02f, 0.55f});
  b.FixedPart("Guard", sword, P::Box, m[0][1], {0, 0, 0.03f}, {0.18f, 0.04f, 0.04f});
  Transform* lolly = item(1);
  // A cylinder stands along y, so the quarter turn lays the stick along z, out of the hand. Its
  // scale y is half its length: 0.18 centred at 0.18 reaches from 0 to 0.36, into the candy.
  b.FixedPart("Stick", lolly, P::Cylinder, m[1][0], {0, 0, 0.18f}, {0.035f, 0.18f, 0.035f}, {90, 0, 0});
  b.FixedPart("Candy", lolly, P::Sphere, m[1][1], {0, 0, 0.42f}, Vector3(0.24f));
  Transform* shield = item(2);
  // Rolled by 90 degrees so that the disc's flat faces look sideways, away from the arm.
  b.FixedPart("Disc", shield, P::Cylinder, m[2][0], {0.07f, 0.02f, 0.06f}, {0.42f, 0.02f, 0.42f}, {0, 0, 90});
  b.FixedPart("Boss", shield, P::Sphere, m[2][1], {0.1f, 0.02f, 0.06f}, Vector3(0.1f));
  Transform* hammer = item(3);
  b.FixedPart("Handle", hammer, P::Cylinder, m[3][0], {0, 0, 0.2f}, {0.04f, 0.2f, 0.04f}, {90, 0, 0});
  b.FixedPart("Head", hammer, P::Box, m[3][1], {0, 0, 0.42f}, {0.32f, 0.15f, 0.15f});
  Transform* wand = item(4);
  b.FixedPart("Stick", wand, P::Cylinder, m[4][0], {0, 0, 0.18f}, {0.028f, 0.18f, 0.028f}, {90, 0, 0});
  b.FixedPart("Star", wand, P::Sphere, m[4][1], {0, 0, 0.4f}, Vector3(0.13f));
  // Three bars through one centre, 60 degrees apart, make six rays.
  for (float roll : {0.0f, 60.0f, 120.0f}) b.FixedPart("Ray", wand, P::Box, m[4][1], {0, 0, 0.4f}, {0.26f, 0.04f, 0.04f}, {0, 0, roll});
  Transform* balloon = item(5);
  // The string reaches from 0 to 0.7, and the balloon's underside is at 0.88 - 0.19 = 0.69, so the
  // two just overlap.
  b.FixedPart("String", balloon, P::Cylinder, m[5][0], {0, 0.35f, 0}, {0.01f, 0.35f, 0.01f});
  b.FixedPart("Balloon", balloon, P::Sphere, m[5][1], {0, 0.88f, 0}, {0.32f, 0.38f, 0.32f});
  for (auto& r : out) r->SetActive(false);
}

// The burst's colour and size follow the model.
void ShapeSpawnFx(engine::ParticleSystem& ps, const Color& c, float scale) {
  // The lengths and speeds are multiplied by the root's scale so that the burst stays in
  // proportion to a tiny body: at model 0's scale of 0.042 the top speed is 0.126. Lifetimes don't
  // depend on the model and are set once in AddSpawnFx.
  ps.startSpeed = 3.0f * scale;
  ps.startSpeedMin = 1.0f * scale;
  ps.startSize = 0.3f * scale;
  ps.startSizeMin = 0.15f * scale;
  ps.startColor = c;
  ps.shapeRadius = 0.4f * scale;
}

engine::ParticleSystem* AddSpawnFx(Engine& e, Transform* root, const Color& c, float scale) {
  GameObject* go = e.CreateGameObject("SpawnFx", root);
  go->transform()->SetLocalPosition({0, 0.5f, 0});
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  // The burst doesn't go off on creation; whoever spawns the monster has to play it through
  // psSpawn.
  ps->playOnAwake = false;
  ps->loop = false;
  ps->duration = 0.3f;
  ps->rateOverTime = 0.0f;
  // With no steady rate, the particles come from this burst of 24, which stays under the cap of 32
  // below.
  ps->bursts = {engine::ParticleBurst{0.0f, 24, 1, 0.1f}};
  ps->startLifetime = 0.55f;
  ps->startLifetimeMin = 0.3f;
  ShapeSpawnFx(*ps, c, scale);
  ps->shape = engine::ParticleShape::Sphere;
  ps->gravityModifier = 0.05f;
  ps->simulationSpace = engine::SimulationSpace::World;
  ps->sizeEnd = 0.2f;
  ps->blend = engine::BlendMode::Additive;
  ps->maxParticles = 32;
  return ps;
}

// The body of model k in the rig's slots (see Builder). Returns the item slot (the right hand).
Transform* LayOut(MonsterPartBuilder& b, const ModelAssets& a, int k) {
  // Every model must make the same pivots, bones and number of parts in the same order, since the
  // slots of one model are reused for the next. Vary sizes, meshes and materials here, not the
  // sequence of calls.
  const BodyShape shape = ShapeOf(k);
  using P = PrimitiveType;
  // BuildMonster looks up "Body/DeadEyes" by path, so a rename of either pivot has to be made
  // there as well.
  Transform* torso = b.Pivot("Body", nullptr, {0, 0.6f, 0});
  b.Part("Mesh", torso, shape.mesh, a.skin, Vector3(0), shape.scale);
  // The boxes passed to Bone become the ragdoll's pieces: BuildMonster hands b.bones to the
  // RagdollManager. There is one for the torso and one for each limb.
  b.Bone(torso, Vector3(0), {shape.halfW * 2, 0.84f, shape.halfD * 2});
  Transform* deadEyes = b.Pivot("DeadEyes", torso, Vector3(0));
  AddFace(b, a, k, shape, torso, deadEyes);
  AddHornsAndSpikes(b, a, k, shape, torso);
  // Hidden while the monster lives. When only a layout is being recorded there is no object to
  // switch, hence the check.
  if (b.building() && deadEyes) deadEyes->gameObject()->SetActive(false);

  // Arms grow by 1.2 percent per model, to 1.264 times the length for model 22. The hand, bone and
  // item slot use the same factor and so stay at the arm's end.
  const float armLen = 1.0f + 0.012f * static_cast<float>(k);
  Transform* hand = nullptr;
  for (float side : {-1.0f, 1.0f}) {
    Transform* arm = b.Pivot(side < 0 ? "ArmL" : "ArmR", nullptr, {side * (shape.halfW + 0.05f), 0.74f, 0});
    b.Part("Mesh", arm, P::Capsule, a.skin, {0, -0.2f * armLen, 0}, {0.2f, 0.2f * armLen, 0.2f});
    b.Part("Hand", arm, P::Sphere, Tier(k) >= 2 ? a.accent : a.belly, {0, -0.42f * armLen, 0}, Vector3(0.17f));
    b.Bone(arm, {0, -0.22f * armLen, 0}, {0.2f, 0.46f * armLen, 0.2f});
    // Only the right arm has the slot, so hand is set by the second pass of the loop.
    if (side > 0) hand = b.Pivot("ItemSlot", arm, {0, -0.45f * armLen, 0.06f});
  }
  // Legs are the same size in every model. The foot's underside comes to 0.3 - 0.26 - 0.05 =
  // -0.01, which puts the soles about level with the root.
  for (float side : {-1.0f, 1.0f}) {
    Transform* leg = b.Pivot(side < 0 ? "LegL" : "LegR", nullptr, {side * 0.2f, 0.3f, 0});
    b.Part("Mesh", leg, P::Capsule, a.skin, {0, -0.13f, 0}, {0.22f, 0.14f, 0.22f});
    b.Part("Foot", leg, P::Sphere, a.accent, {0, -0.26f, 0.05f}, {0.26f, 0.1f, 0.32f});
    b.Bone(leg, {0, -0.14f, 0}, {0.22f, 0.32f, 0.22f});
  }
  return hand;
}

// What the unit takes from its model: power range, bullets, sounds, spawn effect, size.
// A monster put together elsewhere (tests) may not name its rig.
MonsterRig* RigOf(MonsterManager& m) {
  MonsterRig* rig = m.rigMonster.Get();
  return rig ? rig : m.GetComponent<MonsterRig>();
}

// Used both for a new monster and by ChangeModel, so that the two end up with the same values. It
// leaves powerNow alone, as a changed monster keeps its power. k indexes arrays directly and must
// be within 0..22.
void FitUnit(MonsterManager& mm, const MonsterRigAssets& rig, int k) {
  const ModelAssets& a = rig.looks->models[static_cast<size_t>(k)];
  const MonsterRigAssets& sh = rig;
  const float scale = MonsterModels::ModelScale(k);
  mm.transform()->SetLocalScale(Vector3(scale));
  mm.powerLimitDown = MonsterModels::PowerLimitDown(k);
  mm.powerLimitUp = MonsterModels::PowerLimitUp(k);
  // Template and pool have to come from the same tier, or the unit would be given one tier's
  // bullets under the other's name.
  mm.FxAttack = sh.bulletPrefabs[static_cast<size_t>(Tier(k))];
  mm.poolAttack = sh.pools[static_cast<size_t>(Tier(k))];
  mm.soundHappy = a.happy;
  mm.soundDead = a.dead;
  if (auto* ps = mm.psSpawn.Get()) ShapeSpawnFx(*ps, a.fx, scale);
}

GameObject* BuildMonster(Engine& e, const std::shared_ptr<const MonsterRigAssets>& shared, int k, bool bystander) {
  const Shared& sh = *shared->looks;
  const ModelAssets& a = sh.models[static_cast<size_t>(k)];
  const float scale = MonsterModels::ModelScale(k);
  GameObject* root = e.CreateGameObject((bystander ? "People_" : "Monster_") + std::to_string(k));
  root->SetTag(bystander ? "People" : "Monster");
  auto* mm = root->AddComponent<MonsterManager>();
  // A new monster starts at the bottom of its model's range: 0 for model 0, 50 for model 3.
  mm->powerNow = MonsterModels::PowerLimitDown(k);
  auto* ev = root->AddComponent<MonsterEvent>();
  ev->monsterManager = engine::Ref<MonsterManager>(mm);
  // A bystander's waits, off, for the moment it joins the crowd.
  if (bystander) ev->SetEnabled(false);
  if (!bystander) root->AddComponent<SpawnPop>();
  auto* skin = root->AddComponent<SkinManager>();
  auto* rag = root->AddComponent<RagdollManager>();
  auto* trigger = root->AddComponent<engine::BoxCollider>();
  trigger->SetIsTrigger(true);
  trigger->center = {0, 0.55f, 0};
  trigger->size = {0.9f, 1.1f, 0.8f};
  // The layer decides what this trigger can meet, by the pairs that Register switches off.
  // Monsters and bystanders are on different layers and still meet, which is how a bystander gets
  // touched.
  trigger->SetLayer(bystander ? MonsterModels::kLayerPeople : MonsterModels::kLayerMonster);
  auto* body = root->AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity: the monster is placed by code, not by forces.
  body->isKinematic = true;
  body->useGravity = false;

  auto* rig = root->AddComponent<MonsterRig>();
  mm->rigMonster = engine::Ref<MonsterRig>(rig);
  // Each rig shares ownership, so looks, layouts and pools outlive the last monster that uses
  // them, even if the templates are replaced.
  rig->assets = shared;
  rig->modelIndex = k;
  rig->model = engine::Ref<engine::Model>(root->AddComponent<engine::Model>());
  // The builder fills the rig's slots and the skin's list while LayOut runs, so the reserves,
  // bones and dead eyes that follow can only be read after it.
  MonsterPartBuilder b(e, root, *rig, a.skin, skin->renderSkin);
  Transform* hand = LayOut(b, a, k);
  // Room for the most skin parts any model shows: a change of model only refills the lists.
  skin->renderSkin.reserve(rig->meshes.size());
  rig->model->parts.reserve(rig->meshes.size());
  AddHeldItems(b, sh, hand, skin->itemMonster);
  rag->rgCraft = b.bones;
  if (Transform* deadEyes = root->transform()->Find("Body/DeadEyes")) rag->goHide = {engine::Ref<GameObject>(deadEyes->gameObject())};

  // A fixed pivot on the root, so it is not part of any layout; it moves with a change of model
  // only through the root's scale.
  Transform* muzzle = b.FixedPivot("Muzzle", nullptr, {0, 0.62f, 0.55f});
  auto* anim = root->AddComponent<engine::Animator>(a.controller);
  mm->ragdollMonster = engine::Ref<RagdollManager>(rag);
  mm->skinMonster = engine::Ref<SkinManager>(skin);
  mm->v3Begin = engine::Ref<Transform>(muzzle);
  mm->aniMonster = engine::Ref<engine::Animator>(anim);
  mm->psSpawn = engine::Ref<engine::ParticleSystem>(AddSpawnFx(e, root->transform(), a.fx, scale));
  FitUnit(*mm, *shared, k);
  return root;
}

GameObject* BuildBullet(Engine& e, const Shared& sh, int tier, const std::shared_ptr<SimplePool::Pool>& hits) {
  GameObject* go = e.CreateGameObject("Bullet");
  go->SetTag("Bullet");
  // The bullet's diameter: 0.016 in tier 0 up to 0.025 in tier 3. The collider's radius of 0.5 is
  // multiplied by this scale and so matches the visible sphere.
  const float size = 0.016f + 0.003f * static_cast<float>(tier);
  go->transform()->SetLocalScale(Vector3(size));
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->mesh =
      e.GetSystem<engine::RenderWorld>().Primitive(PrimitiveType::Sphere, engine::MeshDetail::Speck);  // a few pixels across: hundreds fly at once
  r->SetSharedMaterial(sh.bullet[static_cast<size_t>(tier)]);
  r->castShadows = false;
  auto* col = go->AddComponent<engine::SphereCollider>();
  col->SetIsTrigger(true);
  col->radius = 0.5f;
  col->SetLayer(MonsterModels::kLayerBullet);
  auto* rb = go->AddComponent<engine::Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  auto* data = go->AddComponent<FxBulletManager>();
  // Looked up when a bullet is built, not when its template is registered. poolEnd is the pool
  // made from the same hit template.
  data->psEnd = e.resources().Load("Crowd/BulletHit");
  data->poolEnd = hits;
  // Tiers 0 to 3 give 0, 1, 2 and 0 again.
  data->numFx = tier % 3;
  data->size = Vector3(size);
  // Every bullet carries both movers, with only the straight one enabled at first; two running
  // together would both move it.
  go->AddComponent<BulletStraightMover>();
  go->AddComponent<BulletHomingMover>()->SetEnabled(false);
  return go;
}

GameObject* BuildBulletHit(Engine& e, const Shared& sh) {
  GameObject* go = e.CreateGameObject("BulletHit");
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->loop = false;
  ps->duration = 0.1f;
  ps->rateOverTime = 0.0f;
  ps->bursts = {engine::ParticleBurst{0.0f, 12, 1, 0.1f}};
  ps->startLifetime = 0.3f;
  ps->startSpeed = 0.35f;
  ps->startSpeedMin = 0.1f;
  ps->startSize = 0.014f;
  ps->startColor = sh.hitFx->color();
  ps->shape = engine::ParticleShape::Sphere;
  ps->shapeRadius = 0.005f;
  ps->simulationSpace = engine::SimulationSpace::World;
  ps->sizeEnd = 0.1f;
  ps->blend = engine::BlendMode::Additive;
  // Longer than the 0.1 s of emission plus 0.3 s of particle life, so the burst has faded by then.
  go->AddComponent<PooledEffect>()->lifetime = 0.6f;
  return go;
}

GameObject* BuildWall(Engine& e) {
  GameObject* go = e.CreateGameObject("WallDeleteBullet");
  // Thin in z and wide in x, across the path ahead. It is not given any of the layers Register
  // cuts off from bullets, so bullets can still touch it.
  go->transform()->SetLocalPosition({0, 0.1f, MonsterModels::kWallAhead});
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->size = {1.6f, 0.6f, 0.06f};
  go->AddComponent<WallDeleteBullet>();
  return go;
}

}  // namespace

int MonsterModels::PowerLimitDown(int model) {
  // An index outside the table is treated as the nearest model: 99 becomes 22, whose range starts
  // at 850.
  model = std::clamp(model, 0, kCount - 1);
  return model == 0 ? 0 : kPowerBelow[model - 1];
}

int MonsterModels::PowerLimitUp(int model) {
  model = std::clamp(model, 0, kCount - 1);
  // Exclusive, and equal to PowerLimitDown of the next model: model 5 covers 110 up to 140. The
  // last model has no entry in the table and gets the largest int.
  return model == kCount - 1 ? std::numeric_limits<int>::max() : kPowerBelow[model];
}

float MonsterModels::ModelScale(int model) { return 0.042f + 0.0021f * static_cast<float>(std::clamp(model, 0, kCount - 1)); }

std::string MonsterModels::MonsterPath(int model) { return fmt::format("Monster/{}", model); }
std::string MonsterModels::PeoplePath(int model) { return fmt::format("People/{}", model); }

void MonsterModels::Register(engine::Engine& e) {
  auto& physics = e.GetSystem<engine::PhysicsWorld>();
  physics.IgnoreLayerCollision(kLayerMonster, kLayerMonster);
  physics.IgnoreLayerCollision(kLayerPeople, kLayerPeople);
  physics.IgnoreLayerCollision(kLayerBullet, kLayerBullet);
  physics.IgnoreLayerCollision(kLayerMonster, kLayerBullet);
  physics.IgnoreLayerCollision(kLayerPeople, kLayerBullet);
  // Runs over all 32 layers, the ragdoll layer itself included, so pieces don't push each other
  // either.
  for (int l = 0; l < 32; ++l) physics.IgnoreLayerCollision(kLayerRagdoll, l);

  std::shared_ptr<const Shared> sh = MakeShared();
  auto made = std::make_shared<MonsterRigAssets>();
  made->looks = sh;
  auto& res = e.resources();
  // The factories for hits and bullets capture sh and hits, not made. Since made holds the pools,
  // capturing it would let the pools keep themselves alive.
  engine::Prefab hit{"Crowd/BulletHit", [sh](Engine& en) { return BuildBulletHit(en, *sh); }};
  // Has to come before the template is moved into the resources below.
  auto hits = std::make_shared<SimplePool::Pool>(hit);
  made->hits = hits;
  res.Register("Crowd/BulletHit", std::move(hit));
  for (int t = 0; t < kBulletTiers; ++t) {
    std::string path = fmt::format("Crowd/Bullet/{}", t);
    engine::Prefab bullet{path, [sh, t, hits](Engine& en) { return BuildBullet(en, *sh, t, hits); }};
    made->pools[static_cast<size_t>(t)] = std::make_shared<SimplePool::Pool>(bullet);
    res.Register(path, std::move(bullet));
    // Loaded right after registering, because the pointer is that of the registered template and
    // not of the local one, which has been moved from.
    made->bulletPrefabs[static_cast<size_t>(t)] = res.Load(path);
  }
  // Every shape at every detail a part may take, so that no change of model makes a mesh.
  auto& world = e.GetSystem<engine::RenderWorld>();
  for (PrimitiveType shape : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Box, PrimitiveType::Cone, PrimitiveType::Cylinder})
    for (engine::MeshDetail d :
         {engine::MeshDetail::Full, engine::MeshDetail::Medium, engine::MeshDetail::Coarse, engine::MeshDetail::Tiny, engine::MeshDetail::Speck})
      world.Primitive(shape, d);
  // Each model laid out once: a change of model only puts its layout on.
  for (int k = 0; k < kCount; ++k) {
    // This builder has no engine or root, so the same LayOut records into layouts[k] in place of
    // creating objects. That keeps the slots of a changed monster in line with those of a built
    // one.
    MonsterPartBuilder b(world, made->layouts[static_cast<size_t>(k)]);
    LayOut(b, sh->models[static_cast<size_t>(k)], k);
    made->layouts[static_cast<size_t>(k)].Seal();
  }
  e.GetSystem<MonsterDresser>();  // now, not in the frame of the first change
  // From here on the assets are read-only: all monster factories share this one object, so
  // anything a monster needs must be filled in above.
  std::shared_ptr<const MonsterRigAssets> rig = made;
  res.Register("Crowd/BulletEmpty", {"Crowd/BulletEmpty", [](Engine& en) { return en.CreateGameObject("BulletParent"); }});
  res.Register("Crowd/WallDeleteBullet", {"Crowd/WallDeleteBullet", BuildWall});
  for (int k = 0; k < kCount; ++k) {
    res.Register(MonsterPath(k), {MonsterPath(k), [rig, k](Engine& en) { return BuildMonster(en, rig, k, false); }});
    res.Register(PeoplePath(k), {PeoplePath(k), [rig, k](Engine& en) { return BuildMonster(en, rig, k, true); }});
  }
  // The plain path gives the same bystander as "People/0".
  res.Register("People", {"People", [rig](Engine& en) { return BuildMonster(en, rig, 0, true); }});
}

bool MonsterModels::ChangeModel(MonsterManager& m, int model, bool spreadParts) {
  MonsterRig* rig = RigOf(m);
  if (!rig || !rig->assets) return false;
  model = std::clamp(model, 0, kCount - 1);
  const MonsterRigAssets& sh = *rig->assets;
  const ModelAssets& a = sh.looks->models[static_cast<size_t>(model)];
  // The animator starts over as a new monster's would (parameters, states, attack layer at 0),
  // and first puts the parts it moves back where the old model rests them.
  if (engine::Animator* anim = m.aniMonster.Get()) {
    // The same model again starts over too.
    if (anim->runtimeAnimatorController() == a.controller) anim->SetRuntimeAnimatorController(nullptr);
    // Must happen before ApplyFrame. Resetting the animator puts its parts back to the old model's
    // rest pose, which would undo the new one if it came second.
    anim->SetRuntimeAnimatorController(a.controller);
  }
  SkinManager* skin = m.skinMonster.Get();
  if (!skin) return false;
  const MonsterLayout& layout = sh.layouts[static_cast<size_t>(model)];
  const bool framed = layout.ApplyFrame(*rig);
  rig->modelIndex = model;
  FitUnit(m, sh, model);
  // Read before dressModel is overwritten. A monster already waiting is not queued again; it just
  // gets the newer model. If it changes to 5 and then to 7 before its turn, only 7 is put on.
  const bool waiting = rig->dressModel >= 0;
  rig->dressModel = model;
  // Frame, size and unit values are already in place here; only the meshes lag behind. If the
  // dresser doesn't take the monster, the parts go on right away below.
  if (spreadParts && (waiting || m.engine().GetSystem<MonsterDresser>().Queue(m))) return framed;
  // FinishDress stands first so that the parts are put on even when framed is false.
  return FinishDress(m) && framed;
}

bool MonsterModels::FinishDress(MonsterManager& m) {
  MonsterRig* rig = RigOf(m);
  // A negative dressModel means nothing is waiting. After an unspread change this is also what a
  // leftover turn in the queue would find, so it does no harm.
  if (!rig || !rig->assets || rig->dressModel < 0) return false;
  const int model = rig->dressModel;
  // Cleared before the parts go on, so one waiting change is dressed once.
  rig->dressModel = -1;
  SkinManager* skin = m.skinMonster.Get();
  return skin && rig->assets->layouts[static_cast<size_t>(model)].ApplyParts(*rig, skin->renderSkin);
}

void MonsterModels::PrebuildShots(const MonsterManager& m) {
  const MonsterRig* rig = m.GetComponent<MonsterRig>();
  // A monster without a rig has no pools to fill, and nothing is parked.
  if (!rig || !rig->assets) return;
  engine::Engine& e = m.engine();
  // A parked bullet still costs the behaviour lists a look each frame: the crowd's own tier in
  // full, the ones it may grow into during the level a few (they rarely fire many).
  const int tier = Tier(rig->modelIndex);
  // For a monster of model 13, tier 2, this parks 256 bullets of tier 2, 32 of tier 3 and none of
  // the two lower tiers.
  for (int t = 0; t < kBulletTiers; ++t)
    if (t >= tier) SimplePool::Prebuild(e, rig->assets->pools[static_cast<size_t>(t)], t == tier ? kBulletsInFlight : kBulletsOfLaterTiers);
  SimplePool::Prebuild(e, rig->assets->hits, kHitsAtOnce);
}

void MonsterModels::FillConfig(engine::Engine& e, CharacterConfig& config) {
  // The spine registers placeholders at the monster paths; the bullet container is ours.
  if (!e.resources().Has("Crowd/BulletEmpty")) Register(e);
  // Emptied first so that a second call doesn't double the table. The position in the list is the
  // model index, so the templates must be added in order from 0.
  config.monsters.clear();
  for (int k = 0; k < kCount; ++k) config.monsters.push_back(e.resources().Load(MonsterPath(k)));
}
