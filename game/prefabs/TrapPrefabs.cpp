/*
 * Builds the road's traps, enemy walls and wake-up zone from primitives and registers the building
 * functions under Map/ paths. A trap builder makes a root, adds trigger zones and a trap
 * component, builds the visible parts, and then stores references to those parts in the component,
 * which is how the component reaches what it has to hide, show or play. The materials are made
 * once in Register and shared through a palette that the registered functions keep alive.
 */
#include "game/prefabs/TrapPrefabs.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/WorldText.h"
#include "game/art/MapParts.h"
#include "game/crowd/EnemyModels.h"
#include "game/crowd/MonsterModels.h"
#include "game/crowd/TrapChan.h"
#include "game/crowd/TrapLock.h"
#include "game/crowd/TrapPodium.h"
#include "game/crowd/TrapPush.h"
#include "game/crowd/TrapThungDau.h"
#include "game/crowd/ZombieCheckMove.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;
using MaterialPtr = std::shared_ptr<engine::Material>;
constexpr float W = TrapPrefabs::kWidth;

// The member initialisers create the materials, so each new Palette makes a new set; Register
// therefore makes one and shares it. The blast ring and the two fences carry a fourth colour
// value, an alpha below 1.
struct Palette {
  MaterialPtr red = MapParts::Solid({0.86f, 0.1f, 0.08f}, "TrapRed");
  MaterialPtr white = MapParts::Solid({0.96f, 0.96f, 0.94f}, "TrapWhite");
  MaterialPtr steel = MapParts::Solid({0.55f, 0.58f, 0.64f}, "TrapSteel");
  MaterialPtr dark = MapParts::Solid({0.2f, 0.21f, 0.25f}, "TrapDark");
  MaterialPtr gold = MapParts::Solid({0.95f, 0.72f, 0.12f}, "TrapGold");
  MaterialPtr stone = MapParts::Solid({0.62f, 0.6f, 0.56f}, "TrapStone");
  MaterialPtr stoneCrack = MapParts::Solid({0.5f, 0.47f, 0.43f}, "TrapStoneCracked");
  MaterialPtr open = MapParts::Solid({0.2f, 0.75f, 0.3f}, "TrapOpen");
  MaterialPtr barrel = MapParts::Solid({0.8f, 0.15f, 0.05f}, "Barrel");
  MaterialPtr hazard = MapParts::Solid({0.98f, 0.8f, 0.1f}, "Hazard");
  MaterialPtr blastRing = MapParts::Solid({1.0f, 0.45f, 0.1f, 0.35f}, "BlastRing");
  MaterialPtr killFence = MapParts::Solid({0.3f, 0.8f, 1.0f, 0.45f}, "EnemyFence");
  MaterialPtr stopFence = MapParts::Solid({1.0f, 0.85f, 0.2f, 0.55f}, "StopFence");
};

// A trigger child tagged "TrapWall" covering `size` at `center`.
GameObject* Deadly(engine::Engine& e, GameObject* root, Vector3 center, Vector3 size) {
  GameObject* go = e.CreateGameObject("Deadly", root->transform());
  go->SetTag("TrapWall");
  // The zone layer is set here, while the root triggers of barrier, lock, podium and barrel keep
  // the layer Trigger gave them, so the deadly part and the trap's own trigger stay distinct.
  MapParts::Trigger(go, center, size)->SetLayer(EnemyModels::kLayerZone);
  return go;
}

// The object must be named "Label", since the level builder un-stretches children by that name
// after scaling the root along x. No text is set here; the caller hands the pointer to its trap
// component.
engine::WorldText* HitLabel(engine::Engine& e, GameObject* root, Vector3 at, float size) {
  engine::WorldText* t = MapParts::Label(e, root->transform(), at, size, "Label");
  t->color = Color(1, 1, 1, 1);
  t->outlineColor = Color(0.1f, 0.1f, 0.1f, 1);
  t->outlineWidth = 0.12f;
  return t;
}

// Makes a one-shot effect that waits to be played: it neither starts by itself nor loops, and with
// a rate of 0 its particles come from the single burst entry.
engine::ParticleSystem* Burst(engine::Engine& e, GameObject* root, Vector3 at, const Color& c, int count, float speed, float size) {
  GameObject* go = e.CreateGameObject("Burst", root->transform());
  go->transform()->SetLocalPosition(at);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->playOnAwake = false;
  ps->loop = false;
  ps->duration = 0.2f;
  ps->rateOverTime = 0.0f;
  ps->bursts = {engine::ParticleBurst{0.0f, count, 1, 0.1f}};
  ps->startLifetime = 0.6f;
  // The Min values turn the fixed ones into ranges. For the barrel, speed 1.2 and size 0.03 give
  // particles between 0.36 and 1.2 in speed and between 0.015 and 0.03 in size.
  ps->startLifetimeMin = 0.3f;
  ps->startSpeed = speed;
  ps->startSpeedMin = speed * 0.3f;
  ps->startSize = size;
  ps->startSizeMin = size * 0.5f;
  ps->startColor = c;
  ps->shape = engine::ParticleShape::Sphere;
  ps->shapeRadius = 0.02f;
  ps->gravityModifier = 0.1f;
  // In world space, particles already in flight do not follow the trap if its root moves.
  ps->simulationSpace = engine::SimulationSpace::World;
  ps->sizeEnd = 0.3f;
  // The limit must stay at or above the burst count or the burst is cut short; a count of 24 gives
  // room for 28.
  ps->maxParticles = count + 4;
  return ps;
}

// Makes a part able to break off. It is kinematic at first and so holds its place; mass and drag
// matter once something turns that off.
engine::Rigidbody* Piece(GameObject* go) {
  auto* rb = go->AddComponent<engine::Rigidbody>();
  rb->isKinematic = true;
  rb->mass = 0.3f;
  rb->drag = 0.4f;
  auto* box = go->AddComponent<engine::BoxCollider>();
  // A unit box in local space, so the collider follows the scale of the object it sits on.
  box->size = Vector3(1.0f);
  box->SetLayer(MonsterModels::kLayerRagdoll);
  return rb;
}

// Boards, posts and spikes hang under one child, so a single reference hides the whole look. The
// label and the burst hang under the root instead; inside "Boards" they would vanish together with
// it.
GameObject* Barrier(engine::Engine& e, const Palette& p) {
  GameObject* root = e.CreateGameObject("Barrier");
  const float h = 0.08f, d = 0.03f;
  MapParts::Trigger(root, {0, h * 0.5f, 0}, {W, h, d});
  auto* trap = root->AddComponent<TrapChan>();
  GameObject* boards = e.CreateGameObject("Boards", root->transform());
  // The red board is centred at height 0.025 and the white one at 0.055; each is 0.024 high, which
  // leaves a gap of 0.006 between them.
  for (int k = 0; k < 2; ++k)
    MapParts::Part(e, boards->transform(), PrimitiveType::Box, k ? p.white : p.red, {0, 0.025f + 0.03f * k, 0}, {W, 0.024f, 0.012f}, {}, "Board");
  for (float side : {-1.0f, 1.0f})
    MapParts::Part(e, boards->transform(), PrimitiveType::Box, p.dark, {side * W * 0.48f, h * 0.5f, 0}, {0.012f, h, 0.016f}, {}, "Post");
  // The spikes run from x = -0.08 to 0.08 in steps of 0.04, and the turn of -90 degrees about x
  // points their tips towards -z.
  for (int k = 0; k < 5; ++k)
    MapParts::Part(e, boards->transform(), PrimitiveType::Cone, p.steel, {-W * 0.4f + W * 0.2f * k, 0.04f, -0.02f}, {0.014f, 0.03f, 0.014f},
                   {-90, 0, 0}, "Spike");
  trap->objHide = engine::Ref<GameObject>(boards);
  trap->deadly = {engine::Ref<GameObject>(Deadly(e, root, {0, h * 0.5f, 0}, {W, h, d}))};
  trap->txtHeart = engine::Ref<engine::WorldText>(HitLabel(e, root, {0, h + 0.05f, 0}, 0.07f));
  trap->psNoTung = engine::Ref<engine::ParticleSystem>(Burst(e, root, {0, h * 0.5f, 0}, Color(0.9f, 0.3f, 0.2f), 24, 0.6f, 0.012f));
  return root;
}

// The bars are children of the root and not of "Frame", so hiding the rails and padlock leaves the
// bars in view as loose pieces.
GameObject* Lock(engine::Engine& e, const Palette& p) {
  GameObject* root = e.CreateGameObject("Lock");
  const float h = 0.1f, d = 0.03f;
  MapParts::Trigger(root, {0, h * 0.5f, 0}, {W, h, d});
  auto* trap = root->AddComponent<TrapLock>();
  // Seven bars from x = -0.09 to 0.09, 0.03 apart. Each gets a body of its own, and the trap keeps
  // the bodies, not the objects.
  for (int k = 0; k < 7; ++k) {
    auto* bar =
        MapParts::Part(e, root->transform(), PrimitiveType::Box, p.steel, {-W * 0.45f + W * 0.15f * k, h * 0.5f, 0}, {0.01f, h, 0.01f}, {}, "Bar");
    trap->rgLock.emplace_back(Piece(bar->gameObject()));
  }
  GameObject* frame = e.CreateGameObject("Frame", root->transform());
  for (float y : {0.01f, h}) MapParts::Part(e, frame->transform(), PrimitiveType::Box, p.dark, {0, y, 0}, {W, 0.012f, 0.016f}, {}, "Rail");
  MapParts::Part(e, frame->transform(), PrimitiveType::Box, p.gold, {0, h * 0.55f, -0.012f}, {0.045f, 0.04f, 0.016f}, {}, "Padlock");
  trap->objHide = {engine::Ref<GameObject>(frame)};
  GameObject* open = e.CreateGameObject("Open", root->transform());
  for (float side : {-1.0f, 1.0f})
    MapParts::Part(e, open->transform(), PrimitiveType::Box, p.open, {side * W * 0.5f, h * 0.5f, 0}, {0.012f, h, 0.012f}, {}, "OpenPost");
  // The green posts start hidden, because they mark the opened state; the trap gets the reference
  // to turn them on.
  open->SetActive(false);
  trap->objTurnOn = engine::Ref<GameObject>(open);
  trap->deadly = {engine::Ref<GameObject>(Deadly(e, root, {0, h * 0.5f, 0}, {W, h, d}))};
  trap->textHeart = engine::Ref<engine::WorldText>(HitLabel(e, root, {0, h + 0.05f, 0}, 0.07f));
  return root;
}

// Holds two looks in the same place, the whole block and four cracked chunks. The trap gets the
// first in objOff and the others in objRgOn, to swap one for the other.
GameObject* Podium(engine::Engine& e, const Palette& p) {
  GameObject* root = e.CreateGameObject("Podium");
  const float h = 0.1f, d = 0.08f;
  MapParts::Trigger(root, {0, h * 0.5f, 0}, {W, h, d});
  auto* trap = root->AddComponent<TrapPodium>();
  auto* whole = MapParts::Part(e, root->transform(), PrimitiveType::Box, p.stone, {0, h * 0.5f, 0}, {W, h, d}, {}, "Whole");
  trap->objOff = {engine::Ref<GameObject>(whole->gameObject())};
  for (int k = 0; k < 4; ++k) {
    // k % 2 picks the side and k / 2 the row: k = 0 lies at (-0.05, 0.025), k = 1 at (0.05,
    // 0.025), k = 2 at (-0.05, 0.075) and k = 3 at (0.05, 0.075).
    const float x = (k % 2 ? 0.25f : -0.25f) * W, y = (k / 2 ? 0.75f : 0.25f) * h;
    auto* chunk = MapParts::Part(e, root->transform(), PrimitiveType::Box, p.stoneCrack, {x, y, 0}, {W * 0.48f, h * 0.46f, d * 0.95f},
                                 {0, 0, k % 2 ? 4.0f : -4.0f}, "Chunk");
    Piece(chunk->gameObject());
    // Inactive until the swap, since the chunks fill the same space as the whole block and carry
    // bodies and colliders.
    chunk->gameObject()->SetActive(false);
    trap->objRgOn.emplace_back(chunk->gameObject());
  }
  trap->deadly = {engine::Ref<GameObject>(Deadly(e, root, {0, h * 0.5f, 0}, {W, h, d}))};
  trap->textHeart1 = engine::Ref<engine::WorldText>(HitLabel(e, root, {0, h + 0.05f, 0}, 0.07f));
  // The block's front face is at z = -0.04; the label sits 0.002 before it, so that the two
  // surfaces do not flicker through each other.
  trap->textHeart2 = engine::Ref<engine::WorldText>(HitLabel(e, root, {0, h * 0.5f, -d * 0.5f - 0.002f}, 0.05f));
  return root;
}

GameObject* Pusher(engine::Engine& e, const Palette& p) {
  GameObject* root = e.CreateGameObject("Pusher");
  // The zone spans the whole road ahead of the ram: whoever comes, it starts.
  GameObject* zone = e.CreateGameObject("PushZone", root->transform());
  // The width is a plain 5 and not a share of W, because the zone has to cover the road and not
  // just the ram's lane. It lies 0.6 before the ram on the -z side, which starts the ram ahead of
  // arrival.
  MapParts::Trigger(zone, {0, 0.05f, -0.6f}, {5.0f, 0.1f, 0.05f})->SetLayer(EnemyModels::kLayerZone);
  auto* trap = zone->AddComponent<TrapPush>();
  for (float side : {-1.0f, 1.0f})
    MapParts::Part(e, root->transform(), PrimitiveType::Cylinder, p.dark, {side * W * 0.55f, 0.05f, 0.04f}, {0.02f, 0.05f, 0.02f}, {}, "Rail");
  MapParts::Part(e, root->transform(), PrimitiveType::Box, p.hazard, {0, 0.003f, 0}, {W * 1.1f, 0.004f, 0.06f}, {}, "Lane");
  GameObject* ram = e.CreateGameObject("Ram", root->transform());
  // The ram starts at x = -0.06 and its tween ends at 0.06. With a block 0.08 wide it sweeps from
  // -0.1 to 0.1, exactly the nominal width; a change to the block's width needs both ends moved.
  ram->transform()->SetLocalPosition({-W * 0.3f, 0, 0});
  MapParts::Part(e, ram->transform(), PrimitiveType::Box, p.red, {0, 0.04f, 0}, {W * 0.4f, 0.07f, 0.04f}, {}, "Block");
  for (int k = 0; k < 3; ++k)
    MapParts::Part(e, ram->transform(), PrimitiveType::Cone, p.steel, {-W * 0.12f + W * 0.12f * k, 0.04f, -0.03f}, {0.014f, 0.03f, 0.014f},
                   {-90, 0, 0}, "Spike");
  // A child of the ram, so the deadly zone travels with the block.
  GameObject* deadly = e.CreateGameObject("Deadly", ram->transform());
  deadly->SetTag("TrapWall");
  MapParts::Trigger(deadly, {0, 0.04f, 0}, {W * 0.4f, 0.07f, 0.05f})->SetLayer(EnemyModels::kLayerZone);
  // The tween runs to and fro without end, 0.45 seconds each way, but waits until the trap
  // component in the zone starts it. It moves in local space, so a root stretched along x
  // stretches the path as well.
  auto* slide = ram->AddComponent<engine::TweenAnimation>();
  slide->tweens.push_back({.id = "push",
                           .type = engine::TweenAnimationType::LocalMove,
                           .endValue = {W * 0.3f, 0, 0},
                           .duration = 0.45f,
                           .ease = engine::Ease::InOutSine,
                           .loops = -1,
                           .loopType = engine::LoopType::Yoyo,
                           .autoPlay = false});
  trap->tweenAnimations = {engine::Ref<engine::TweenAnimation>(slide)};
  return root;
}

// "Intact" and "Blast" are siblings, so the drum can be hidden while the blast zone is switched
// on. The ring belongs to "Intact" and goes with the drum.
GameObject* Barrel(engine::Engine& e, const Palette& p) {
  GameObject* root = e.CreateGameObject("Barrel");
  MapParts::Trigger(root, {0, 0.04f, 0}, {0.05f, 0.08f, 0.05f});
  auto* trap = root->AddComponent<TrapThungDau>();
  GameObject* fake = e.CreateGameObject("Intact", root->transform());
  MapParts::Part(e, fake->transform(), PrimitiveType::Cylinder, p.barrel, {0, 0.035f, 0}, {0.045f, 0.035f, 0.045f}, {}, "Drum");
  for (float y : {0.02f, 0.05f})
    MapParts::Part(e, fake->transform(), PrimitiveType::Cylinder, p.hazard, {0, y, 0}, {0.047f, 0.004f, 0.047f}, {}, "Stripe");
  // The ring shows how far the blast reaches: a unit disc the builder scales with the zone.
  auto* ring = MapParts::Part(e, fake->transform(), PrimitiveType::Cylinder, p.blastRing, {0, 0.002f, 0}, {2.0f, 0.001f, 2.0f}, {}, "BlastRing");
  ring->castShadows = false;
  trap->thungNoFake = engine::Ref<GameObject>(fake);
  GameObject* blast = e.CreateGameObject("Blast", root->transform());
  blast->SetTag("ThungNo");
  auto* sphere = blast->AddComponent<engine::SphereCollider>();
  sphere->SetIsTrigger(true);
  // Radius 1 matches the ring, which is 2 across. Scaling both by the same factor keeps the shown
  // reach equal to the real one, so change them together.
  sphere->radius = 1.0f;
  sphere->SetLayer(EnemyModels::kLayerZone);
  auto* rb = blast->AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, the zone stays where the barrel stands once it is switched on.
  rb->isKinematic = true;
  rb->useGravity = false;
  // Must start inactive, or the blast zone would be live before the barrel goes off.
  blast->SetActive(false);
  trap->vungNo = engine::Ref<GameObject>(blast);
  auto* fx = Burst(e, root, {0, 0.04f, 0}, Color(1.0f, 0.55f, 0.1f), 40, 1.2f, 0.03f);
  fx->blend = engine::BlendMode::Additive;
  trap->psNo = engine::Ref<engine::ParticleSystem>(fx);
  return root;
}

// The name and the tag are the same text. Being one unit wide, a wall scaled by 4 along x covers 4
// units.
GameObject* EnemyWall(engine::Engine& e, std::string_view tag, const MaterialPtr& look) {
  GameObject* root = e.CreateGameObject(tag);
  root->SetTag(tag);
  // The trigger is deeper than the fence drawn, 0.03 against 0.006, which gives a fast enemy more
  // depth to be caught in between two physics steps.
  MapParts::Trigger(root, {0, 0.06f, 0}, {1.0f, 0.12f, 0.03f})->SetLayer(EnemyModels::kLayerZone);
  auto* r = MapParts::Part(e, root->transform(), PrimitiveType::Box, look, {0, 0.05f, 0}, {1.0f, 0.1f, 0.006f}, {}, "Fence");
  r->castShadows = false;
  return root;
}

// Has no visible part: just a trigger and the component that reacts to it.
GameObject* Wake(engine::Engine& e) {
  GameObject* root = e.CreateGameObject("Wake");
  MapParts::Trigger(root, {0, 0.15f, 0}, {0.6f, 0.3f, 0.05f})->SetLayer(EnemyModels::kLayerZone);
  root->AddComponent<ZombieCheckMove>();
  return root;
}

}  // namespace

void TrapPrefabs::Register(engine::Engine& e) {
  // The functions registered below outlive this call, so they hold the palette by shared pointer;
  // a reference to a local one would dangle.
  auto pal = std::make_shared<Palette>();
  auto& res = e.resources();
  // The path goes in twice, as the key and as the first field of the entry, where it is copied
  // into a string of its own.
  auto add = [&](std::string_view path, std::function<GameObject*(engine::Engine&)> fn) { res.Register(path, {std::string(path), std::move(fn)}); };
  add("Map/Trap/barrier", [pal](engine::Engine& en) { return Barrier(en, *pal); });
  add("Map/Trap/lock", [pal](engine::Engine& en) { return Lock(en, *pal); });
  add("Map/Trap/podium", [pal](engine::Engine& en) { return Podium(en, *pal); });
  add("Map/Trap/pusher", [pal](engine::Engine& en) { return Pusher(en, *pal); });
  add("Map/Trap/barrel", [pal](engine::Engine& en) { return Barrel(en, *pal); });
  add("Map/WallZombie", [pal](engine::Engine& en) { return EnemyWall(en, "WallZombie", pal->killFence); });
  // Looks and measures the same as "Map/WallZombie"; the tag and name are what differ.
  add("Map/WallZombieFx", [pal](engine::Engine& en) { return EnemyWall(en, "WallZombieFx", pal->killFence); });
  add("Map/WallStopZombie", [pal](engine::Engine& en) { return EnemyWall(en, "WallStopZombie", pal->stopFence); });
  add("Map/Wake", Wake);
}
