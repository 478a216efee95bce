/*
 * Turns a level's data into scene objects under one "Map" root. Pieces are given as a distance
 * along the road and a sideways offset, which the path turns into positions in the root's frame.
 * Templates are tried first; where one is missing, road, zones, gates, walls, people, keys, arena
 * and scenery are made here, while enemies, traps and pets are left out. Build records the pieces
 * in LevelObjects as it goes. The arena has to exist before the fight is set up, and the finished
 * record is stored on the root last.
 */
#include "game/level/LevelBuilder.h"

#include "game/level/LevelContent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/crowd/DoubleDoorManager.h"
#include "game/crowd/EndgameManager.h"
#include "game/crowd/EnemyModels.h"
#include "game/crowd/EnemyMoveEnd.h"
#include "game/crowd/ItemCheckMap.h"
#include "game/crowd/KeyPickup.h"
#include "game/crowd/OneDoorManager.h"
#include "game/crowd/PetController.h"
#include "game/crowd/PetNew.h"
#include "game/crowd/TrapLock.h"
#include "game/crowd/TrapPodium.h"
#include "game/crowd/ZombieCheckMove.h"
#include "game/crowd/ZombieEvent.h"
#include "game/crowd/ZombieManager.h"
#include "game/crowd/ZombieMove.h"
#include "game/crowd/ZombieUI.h"
#include "game/prefabs/PetModels.h"
#include "game/prefabs/TrapPrefabs.h"
#include "game/vocab/EnumText.h"

namespace {

// How far beyond the road's edge scenery starts: the camera rides above the road and looks
// down it, so a tall piece any closer hides the crowd in bends.
constexpr float kSceneryClearance = 0.12f;

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Plain looks for pieces built here; one material per colour within a build.
class Looks {
 public:
  explicit Looks(engine::Engine& e) : e_(e) {}
  // The size goes into the mesh and the scale stays untouched, so children or later scaling start
  // from a scale of the object's own.
  GameObject* Box(std::string_view name, Transform* parent, const Vector3& size, const Color& c, const Vector3& at = {0, 0, 0}) {
    GameObject* go = e_.CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = engine::Mesh::Box(size);
    r->SetSharedMaterial(Material(c));
    return go;
  }

 private:
  std::shared_ptr<engine::Material> Material(const Color& c) {
    // A plain search with an exact match on the four channels. Pieces of equal colour share the
    // material, so an edit to it shows on all of them.
    for (auto& [col, m] : cache_)
      if (col.r == c.r && col.g == c.g && col.b == c.b && col.a == c.a) return m;
    auto m = std::make_shared<engine::Material>(engine::ShaderKind::Lit, c);
    cache_.push_back({c, m});
    return m;
  }
  engine::Engine& e_;
  std::vector<std::pair<Color, std::shared_ptr<engine::Material>>> cache_;
};

// Null means that no template is loaded under this path; callers take it as the sign to build a
// plain piece or to skip the item.
GameObject* Spawn(engine::Engine& e, std::string_view prefab, Transform* parent) {
  if (const engine::Prefab* p = e.resources().Load(prefab)) return e.Instantiate(*p, parent);
  return nullptr;
}

// Returns the collider so that a caller can go on to set its layer or keep a reference to it.
engine::BoxCollider* Trigger(GameObject* go, const Vector3& size, const Vector3& center = {0, 0, 0}) {
  auto* c = go->AddComponent<engine::BoxCollider>();
  c->SetIsTrigger(true);
  c->size = size;
  c->center = center;
  return c;
}

// A tagged trigger zone across the road.
GameObject* Zone(engine::Engine& e, std::string_view prefab, std::string_view tag, Transform* parent) {
  // A template comes back as it is, with its own tag and collider; `tag` is applied only to the
  // zone built below.
  if (GameObject* go = Spawn(e, prefab, parent)) return go;
  GameObject* go = e.CreateGameObject(tag, parent);
  go->SetTag(tag);
  // Centred at half its height, 0.15, so the box reaches from the ground up to 0.3.
  Trigger(go, {0.6f, 0.3f, 0.05f}, {0, 0.15f, 0});
  return go;
}

// Writes local values, so the parent's frame must be the one the path is given in, such as the map
// root. It replaces the rotation too: a piece that faces another way has to be turned after this
// call.
void Place(Transform* t, const engine::SplinePath& path, float at, float x) {
  t->SetLocalPosition(LevelBuilder::RoadPoint(path, at, x));
  t->SetLocalRotation(LevelBuilder::RoadRotation(path, at));
}

Color GateColour(const LevelGate& g) {
  // The sign is tested before the kind, so a gate with a bad sign is red even when it changes
  // monsters or fire rate.
  if (!GateRule::IsGood(g.sign)) return {0.96f, 0.1f, 0.12f, 1};
  if (g.kind == TypeDoor::MONSTER) return {0.0f, 0.67f, 1.0f, 1};
  if (g.kind == TypeDoor::FIRE_RATE) return {0.89f, 0.7f, 0.01f, 1};
  return {0.07f, 0.75f, 0.0f, 1};
}

OneDoorManager* SingleGate(engine::Engine& e, Looks& looks, const LevelGate& g, Transform* row) {
  GameObject* go = Spawn(e, "Map/OneDoor", row);
  OneDoorManager* door = go ? go->GetComponentInChildren<OneDoorManager>(true) : nullptr;
  // Covers both a missing template and one without the component; the useless copy is destroyed at
  // once so that it does not stand beside the plain gate.
  if (!door) {
    if (go) e.DestroyImmediate(go);
    go = e.CreateGameObject("OneDoor", row);
    Trigger(go, {0.2f, 0.25f, 0.03f}, {0, 0.125f, 0});
    door = go->AddComponent<OneDoorManager>();
    GameObject* body = looks.Box("Body", go->transform(), {0.2f, 0.22f, 0.02f}, GateColour(g), {0, 0.11f, 0});
    door->go = engine::Ref<GameObject>(body);
    door->panel = engine::Ref<engine::Renderer>(body->GetComponent<engine::Renderer>());
  }
  // The row already stands on the road and faces along it, so the gate needs only its sideways
  // offset.
  go->transform()->SetLocalPosition({g.x, 0, 0});
  door->a = g.number;
  door->b = g.sign;
  door->type = g.kind;
  door->leftRightSpeed = g.slideSpeed;
  door->isBalance = g.eased;
  return door;
}

// Both gates of a pair; the pair's root is what vanishes when one is used.
void PairGates(engine::Engine& e, Looks& looks, const LevelGateRow& row, Transform* parent, LevelObjects& out) {
  GameObject* root = Spawn(e, "Map/DoubleDoor", parent);
  std::vector<DoubleDoorManager*> doors;
  if (root) root->GetComponentsInChildren<DoubleDoorManager>(doors, true);
  // The gates are matched to the doors by index, so exactly two doors are needed; any other count
  // discards the template.
  if (doors.size() != 2) {
    if (root) e.DestroyImmediate(root);
    // The pointers found above went with the destroyed root, so the list must be emptied before
    // the new doors are added.
    doors.clear();
    root = e.CreateGameObject("DoubleDoor", parent);
    for (size_t i = 0; i < 2; ++i) {
      GameObject* go = e.CreateGameObject(i == 0 ? "Left" : "Right", root->transform());
      auto* box = Trigger(go, {0.2f, 0.25f, 0.03f}, {0, 0.125f, 0});
      auto* door = go->AddComponent<DoubleDoorManager>();
      door->boxCollider = engine::Ref<engine::BoxCollider>(box);
      // Both doors name the same root, so whichever is used takes its partner along.
      door->goDestroy = engine::Ref<GameObject>(root);
      GameObject* body = looks.Box("Body", go->transform(), {0.2f, 0.22f, 0.02f}, GateColour(row.gates[i]), {0, 0.11f, 0});
      door->panel = engine::Ref<engine::Renderer>(body->GetComponent<engine::Renderer>());
      doors.push_back(door);
    }
  }
  for (size_t i = 0; i < 2; ++i) {
    const LevelGate& g = row.gates[i];
    DoubleDoorManager* door = doors[i];
    // Only x comes from the level; the height and depth a template gives its doors are kept.
    Vector3 p = door->transform()->localPosition();
    door->transform()->SetLocalPosition({g.x, p.y, p.z});
    door->a = g.number;
    door->b = g.sign;
    door->type = g.kind;
    out.pairGates.push_back(engine::Ref<DoubleDoorManager>(door));
  }
}

void Wall(engine::Engine& e, Looks& looks, const LevelWall& w, Transform* parent, LevelObjects& out) {
  GameObject* go = Spawn(e, "Map/TrapWall", parent);
  if (go) {
    Vector3 s = go->transform()->localScale();
    // Counts the template as 0.1 wide: a wall of width 0.3 gets three times the template's x
    // scale. The position is left to the holder that Build has placed.
    go->transform()->SetLocalScale({s.x * w.width / 0.1f, s.y, s.z});
  } else {
    go = e.CreateGameObject("TrapWall", parent);
    go->SetTag("TrapWall");
    Trigger(go, {w.width, 0.12f, 0.04f}, {0, 0.06f, 0});
    looks.Box("Body", go->transform(), {w.width, 0.12f, 0.04f}, {0.8f, 0.1f, 0.1f, 1}, {0, 0.06f, 0});
  }
  out.walls.push_back(engine::Ref<GameObject>(go));
}

void People(engine::Engine& e, Looks& looks, const LevelPeople& p, const engine::SplinePath& path, Transform* parent, LevelObjects& out) {
  const std::vector<engine::Vector2> offsets = p.Spots();
  for (const auto& o : offsets) {
    // Keeps a spread-out group on the road: a group at 0.2 with a spot 0.1 further out would stand
    // at 0.3 and is held at 0.24.
    float x = std::clamp(p.x + o.x, -0.24f, 0.24f);
    // The numbered template comes first, then the general one, and only then a plain figure with
    // its own tag and trigger.
    GameObject* go = Spawn(e, "People/0", parent);
    if (!go) go = Spawn(e, "People", parent);
    if (!go) {
      go = e.CreateGameObject("People", parent);
      go->SetTag("People");
      auto* c = go->AddComponent<engine::SphereCollider>();
      c->SetIsTrigger(true);
      c->radius = LevelPeople::kBystanderRadius;
      c->center = {0, 0.025f, 0};
      looks.Box("Body", go->transform(), {0.04f, 0.05f, 0.04f}, {0.5f, 0.4f, 0.9f, 1}, {0, 0.025f, 0});
    }
    // In a spot, x is sideways and y runs along the road. The half turn has to follow this call,
    // which sets the rotation as well.
    Place(go->transform(), path, p.at + o.y, x);
    // Bystanders face the crowd as it comes.
    go->transform()->SetLocalRotation(LevelBuilder::RoadRotation(path, p.at + o.y) * engine::math::Euler(0, 180, 0));
    out.people.push_back(engine::Ref<GameObject>(go));
  }
}

// A key on the road, floating a little above it: a golden bow and shaft.
void Key(engine::Engine& e, Looks& looks, const LevelKey& k, const engine::SplinePath& path, Transform* parent, LevelObjects& out) {
  GameObject* go = Spawn(e, "Map/Key", parent);
  if (!go) {
    go = e.CreateGameObject("Key", parent);
    const Color gold{1.0f, 0.8f, 0.15f, 1};
    looks.Box("Bow", go->transform(), {0.04f, 0.04f, 0.01f}, gold, {0, 0.09f, 0});
    looks.Box("Shaft", go->transform(), {0.012f, 0.06f, 0.01f}, gold, {0, 0.04f, 0});
  }
  // A template that brings its own KeyPickup is taken as complete; otherwise the pickup and its
  // trigger are added together, for a template and a plain key alike.
  if (!go->GetComponent<KeyPickup>()) {
    go->AddComponent<KeyPickup>();
    Trigger(go, {0.05f, 0.12f, 0.05f}, {0, 0.06f, 0})->SetLayer(EnemyModels::kLayerZone);
  }
  Place(go->transform(), path, k.at, k.x);
  out.keys.push_back(engine::Ref<GameObject>(go));
}

void Arena(engine::Engine& e, Looks& looks, const LevelFile& L, const engine::SplinePath& path, Transform* parent, LevelObjects& out) {
  const LevelArena& a = L.arena;
  GameObject* root = Spawn(e, "Map/Arena", parent);
  if (!root) {
    root = e.CreateGameObject("Arena", parent);
    root->AddComponent<EndgameManager>();
    looks.Box("Floor", root->transform(), {1.4f, 0.01f, 1.8f}, {0.35f, 0.35f, 0.4f, 1}, {0, -0.004f, 0.8f});
  }
  // Placed before the children are adjusted; their positions are local, so the changes below run
  // along the arena's own depth.
  Place(root->transform(), path, a.at, 0.0f);
  // The floor reaches past the deepest enemy: later waves stand far back.
  float deepest = 0.0f;
  for (const LevelEnemySlot& slot : a.enemies) deepest = std::max(deepest, slot.z);
  for (Transform* c : root->transform()->children()) {
    const std::string& name = c->gameObject()->name();
    if (name != "Floor" && name != "Rim") continue;
    const Vector3 p = c->localPosition(), s = c->localScale();
    if (s.z > s.x) {  // the floor and the side rims run from the entry to the far rim
      // Grows only at the far end. A piece 1.8 long centred at 0.8 starts at -0.1; with the
      // deepest enemy at 2.3 it becomes 2.5 long and its centre moves to 1.15, so it still starts
      // at -0.1.
      const float length = std::max(s.z, deepest + 0.2f);
      c->SetLocalScale({s.x, s.y, length});
      c->SetLocalPosition({p.x, p.y, p.z - 0.5f * s.z + 0.5f * length});
    } else if (name == "Rim") {
      // The rim across the far end moves back just beyond the deepest enemy, and never closer than
      // the template has it.
      c->SetLocalPosition({p.x, p.y, std::max(p.z, deepest + 0.21f)});
    }
  }
  // Finds the zone by name among the arena's direct children, or makes one whose tag equals its
  // name, then gives either the size and depth from the level.
  auto zone = [&](std::string_view name, const LevelZone& z) {
    GameObject* go = nullptr;
    for (Transform* c : root->transform()->children())
      if (c->gameObject()->name() == name) go = c->gameObject();
    if (!go) {
      go = e.CreateGameObject(name, root->transform());
      go->SetTag(name);
      Trigger(go, {1, 1, 1});
    }
    // Half of the 0.2 height, so a unit box scaled as below rests on the ground.
    go->transform()->SetLocalPosition({0, 0.1f, z.z});
    go->transform()->SetLocalScale({z.width, 0.2f, z.depth});
    return go;
  };
  out.endgameZone = engine::Ref<GameObject>(zone("Endgame", a.endgame));
  zone("MonsterMove", a.monsterMove);
  zone("MonsterFind", a.monsterFind);
  GameObject* gather = nullptr;
  for (Transform* c : root->transform()->children())
    if (c->gameObject()->name() == "Gather") gather = c->gameObject();
  if (!gather) gather = e.CreateGameObject("Gather", root->transform());
  // The gather point is stored as a pair: its y is the depth into the arena, not a height.
  gather->transform()->SetLocalPosition({a.gather.x, 0, a.gather.y});
  // The level's settings replace whatever a template's manager came with.
  if (auto* em = root->GetComponentInChildren<EndgameManager>(true)) {
    em->TypeEndgame = a.layout;
    em->isLevelBoss = a.boss;
    em->targer1Door = engine::Ref<Transform>(gather->transform());
  }
  // Fight reads the arena from this record.
  out.arena = engine::Ref<GameObject>(root);
}

// An enemy of `type` with `health`, standing at `at` in `parent`'s frame facing `facing`
// turned round (towards the crowd). Its health bar is kept (and listed) only when one hit
// would not kill it.
ZombieManager* Enemy(engine::Engine& e, TypeEnemy type, int health, Transform* parent, const Vector3& at, const Quaternion& facing,
                     EndgameManager* bars) {
  GameObject* go = Spawn(e, EnemyModels::EnemyPath(type), parent);
  ZombieManager* zm = go ? go->GetComponent<ZombieManager>() : nullptr;
  if (!zm) {
    if (go) e.DestroyImmediate(go);
    return nullptr;
  }
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalRotation(facing * engine::math::Euler(0, 180, 0));
  zm->numHeart = health;
  if (ZombieUI* bar = go->GetComponentInChildren<ZombieUI>(true)) {
    // Health 10 loses the bar and 11 keeps it. Without an arena manager to list it, the bar goes
    // whatever the health.
    if (health > 10 && bars)
      bars->ZombieUis.emplace_back(bar);
    else
      e.DestroyImmediate(bar->gameObject());
  }
  return zm;
}

// Stretches a piece built kWidth wide to `width`, keeping its labels' proportions.
void Stretch(GameObject* go, float width) {
  // At twice kWidth the piece's x scale doubles and each label's is halved, so the two cancel and
  // the text keeps its shape. The factor multiplies the present scale, so a second call would
  // stretch the piece again.
  const float sx = width / TrapPrefabs::kWidth;
  Vector3 s = go->transform()->localScale();
  go->transform()->SetLocalScale({s.x * sx, s.y, s.z});
  for (Transform* c : go->transform()->children())
    if (c->gameObject()->name() == "Label") {
      Vector3 ls = c->localScale();
      c->SetLocalScale({ls.x / sx, ls.y, ls.z});
    }
}

void Fight(engine::Engine& e, const LevelFile& L, const engine::SplinePath& path, Transform* parent, LevelObjects& out) {
  // One path of each set is probed, so later builds do not register the set again. This comes
  // before the first spawn, as enemies, traps and pets are made from templates only.
  if (!e.resources().Has(EnemyModels::EnemyPath(TypeEnemy::NORMAL))) EnemyModels::Register(e);
  if (!e.resources().Has("Map/Trap/barrier")) TrapPrefabs::Register(e);
  if (!L.pets.empty() && !e.resources().Has("Pet/0")) PetModels::Register(e);
  // Arena() always runs first, so every level has its arena here.
  GameObject* arenaGo = out.arena.Get();
  EndgameManager* arena = arenaGo->GetComponentInChildren<EndgameManager>(true);
  Transform* arenaT = arenaGo->transform();
  for (const LevelEnemySlot& slot : L.arena.enemies) {
    // Slots are given in the arena's frame but the enemies are children of the map, so the point
    // goes through world space into the map's frame.
    const Vector3 at = parent->InverseTransformPoint(arenaT->TransformPoint({slot.x, 0, slot.z}));
    // The arena is a child of the same parent, so its local rotation can serve directly as the
    // enemy's facing.
    ZombieManager* zm = Enemy(e, slot.type, slot.health, parent, at, arenaT->localRotation(), arena);
    if (!zm) continue;
    auto* mover = zm->gameObject()->AddComponent<EnemyMoveEnd>();
    mover->zombieController = engine::Ref<engine::CharacterController>(zm->GetComponent<engine::CharacterController>());
    mover->animator = zm->aniZombie;
    const float scale = zm->transform()->localScale().x;
    for (const Vector3& aim : slot.aims) {
      GameObject* point = e.CreateGameObject("BossAim", zm->transform());
      // The enemy's scale multiplies its children's positions, so it is divided out first: an aim
      // of 0.3 on an enemy scaled 1.5 is stored as 0.2 and lands 0.3 away. Only the x scale is
      // read, which presumes a uniform one.
      point->transform()->SetLocalPosition(aim / scale);
      if (arena) arena->targetBoss.emplace_back(point->transform());
    }
    if (arena) arena->zombieEndgame.emplace_back(mover);
    out.arenaEnemies.emplace_back(zm);
  }
  std::vector<ZombieCheckMove*> wakes;
  for (const LevelWake& w : L.wakes) {
    GameObject* go = Spawn(e, "Map/Wake", parent);
    Place(go->transform(), path, w.at, 0.0f);
    // Pushed even when the component is null, so that positions in this list stay equal to the
    // wake indices used by the road enemies.
    wakes.push_back(go->GetComponent<ZombieCheckMove>());
    out.wakes.emplace_back(go);
  }
  for (const LevelRoadEnemy& r : L.enemies) {
    ZombieManager* zm = Enemy(e, r.type, r.health, parent, LevelBuilder::RoadPoint(path, r.at, r.x), LevelBuilder::RoadRotation(path, r.at), arena);
    if (!zm) continue;
    auto* move = zm->gameObject()->AddComponent<ZombieMove>();
    move->characterController = engine::Ref<engine::CharacterController>(zm->GetComponent<engine::CharacterController>());
    move->zombieEvent = engine::Ref<ZombieEvent>(zm->GetComponent<ZombieEvent>());
    move->animator = zm->aniZombie;
    move->speedFollow = r.speed;
    // A wake of 1 adds the mover to the second trigger's list; a negative or too large index adds
    // it to none. The sign is tested before the cast, which would turn -1 into a huge number.
    if (r.wake >= 0 && static_cast<size_t>(r.wake) < wakes.size() && wakes[static_cast<size_t>(r.wake)])
      wakes[static_cast<size_t>(r.wake)]->zombieMoves.emplace_back(move);
    out.roadEnemies.emplace_back(zm);
  }
  for (const LevelTrap& t : L.traps) {
    GameObject* go = Spawn(e, "Map/Trap/" + TrapKindText(t.kind), parent);
    if (!go) continue;
    Place(go->transform(), path, t.at, t.x);
    // A barrel is sized by its blast radius, the other kinds by their width.
    if (t.kind == TrapKind::Barrel) {
      for (Transform* c : go->transform()->children())
        if (c->gameObject()->name() == "Blast") c->SetLocalScale(Vector3(t.blast));
      std::vector<engine::Renderer*> parts;
      go->GetComponentsInChildren<engine::Renderer>(parts, true);
      // Rings are searched at any depth, unlike the blast child above. Their scale is a diameter:
      // a blast of 0.3 gives 0.6 across.
      for (engine::Renderer* r : parts)
        if (r->gameObject()->name() == "BlastRing") r->transform()->SetLocalScale({2.0f * t.blast, 0.001f, 2.0f * t.blast});
    } else {
      Stretch(go, t.width);
    }
    if (auto* lock = go->GetComponent<TrapLock>()) lock->numHeart = t.Hits();
    if (auto* podium = go->GetComponent<TrapPodium>()) podium->numHeart = t.Hits();
    out.traps.emplace_back(go);
  }
  for (const LevelEnemyWall& w : L.enemyWalls) {
    GameObject* go = Spawn(e, "Map/" + w.tag, parent);
    if (!go) continue;
    Place(go->transform(), path, w.at, w.x);
    Vector3 s = go->transform()->localScale();
    // Here the width multiplies the template's scale directly, so the template counts as one unit
    // wide, unlike the 0.1 of a TrapWall.
    go->transform()->SetLocalScale({s.x * w.width, s.y, s.z});
    out.enemyWalls.emplace_back(go);
  }
  for (const LevelRoadPet& p : L.pets) {
    GameObject* go = Spawn(e, fmt::format("Pet/{}", p.id), parent);
    PetController* pet = go ? go->GetComponentInChildren<PetController>(true) : nullptr;
    if (!pet) {
      if (go) e.DestroyImmediate(go);
      continue;
    }
    Place(go->transform(), path, p.at, p.x);
    go->transform()->SetLocalRotation(LevelBuilder::RoadRotation(path, p.at) * engine::math::Euler(0, 180, 0));
    // The pet's controller stays off while it waits on the road; PetNew holds the reference to it.
    pet->SetEnabled(false);
    auto* pick = go->AddComponent<PetNew>();
    pick->petController = engine::Ref<PetController>(pet);
    // The ring is a child of the map beside the pet, so it does not follow the pet's movement.
    // Without its template the pet simply has none.
    if (GameObject* ring = Spawn(e, "Pet/Pickup", parent)) {
      Place(ring->transform(), path, p.at, p.x);
      pick->ring = engine::Ref<GameObject>(ring);
    }
    // Waiting, it is picked up by touch, not from its reach: that wakes with the pet.
    if (auto* reach = go->GetComponent<engine::SphereCollider>()) reach->SetEnabled(false);
    // Added to the pet's root next to the sphere just switched off, so this box is what a touch
    // can meet.
    Trigger(go, {0.08f, 0.08f, 0.08f}, {0, 0.04f, 0})->SetLayer(EnemyModels::kLayerZone);
    out.pets.emplace_back(go);
  }
}

// Road centre points in world space, close enough that a piece cannot slip between two.
std::vector<engine::Vector3> RoadSamples(const engine::SplinePath& path, Transform* root) {
  std::vector<engine::Vector3> out;
  // World space, because ClearOfRoad compares these points with renderer bounds.
  for (float s = 0.0f; s <= path.length(); s += 0.04f) out.push_back(root->TransformPoint(path.PointAt(s)));
  // The steps seldom end exactly on the length: a road of 0.1 gives 0, 0.04 and 0.08, and this
  // adds 0.1.
  out.push_back(root->TransformPoint(path.PointAt(path.length())));
  return out;
}

// Whether every part of `go` stays `clearance` away from the road's centre line on the ground.
bool ClearOfRoad(GameObject* go, const std::vector<engine::Vector3>& road, float clearance) {
  std::vector<engine::Renderer*> parts;
  // Inactive parts count as well, so a piece hidden at the moment of the test still keeps its
  // distance.
  go->GetComponentsInChildren<engine::Renderer>(parts, true);
  for (engine::Renderer* r : parts) {
    const engine::Bounds b = r->bounds();
    const engine::Vector3 mn = b.min(), mx = b.max();
    for (const engine::Vector3& p : road) {
      // The gap to the box on each axis, zero within its span: for a box from 0.5 to 0.7 and a
      // point at 0.3 the gap is 0.2. Height is ignored.
      float dx = std::max({mn.x - p.x, 0.0f, p.x - mx.x}), dz = std::max({mn.z - p.z, 0.0f, p.z - mx.z});
      // Compared as squares, which needs no root; a part exactly at the clearance passes.
      if (dx * dx + dz * dz < clearance * clearance) return false;
    }
  }
  return true;
}

// A scenery slot: the map's group for the kind, or three plain pieces, one per theme. It keeps
// clear of the road, and so of the gates on it and of the camera's view down it: a piece too
// close (inside a bend, mostly) moves outwards, or is left out.
void Scenery(engine::Engine& e, Looks& looks, const LevelScenery& s, const engine::SplinePath& path, Transform* parent,
             const std::vector<engine::Vector3>& road, float clearance, LevelObjects& out) {
  GameObject* go = Spawn(e, fmt::format("Map/Scenery/{}", s.kind), parent);
  if (!go) {
    go = e.CreateGameObject(fmt::format("Scenery{}", s.kind), parent);
    auto* group = go->AddComponent<ItemCheckMap>();
    // Height follows the remainder and width the whole quotient of kind by 4, so that kinds differ
    // in shape: kind 5 is 0.11 high and 0.08 wide.
    float h = 0.08f + 0.03f * static_cast<float>(s.kind % 4);
    float w = 0.06f + 0.02f * static_cast<float>(s.kind / 4);
    // Factory: grey crates and pipes; city: blue-grey blocks; Halloween: dark orange pumpkins and graves.
    GameObject* f = looks.Box("Factory", go->transform(), {w, h, w}, {0.55f, 0.5f, 0.45f, 1}, {0, h * 0.5f, 0});
    GameObject* c = looks.Box("City", go->transform(), {w * 0.8f, h * 2.2f, w * 0.8f}, {0.45f, 0.55f, 0.7f, 1}, {0, h * 1.1f, 0});
    GameObject* hl = looks.Box("Halo", go->transform(), {w, w * 0.9f, w}, {0.9f, 0.45f, 0.05f, 1}, {0, w * 0.45f, 0});
    // The three looks stand on the same spot, and each goes into the list of its theme in
    // ItemCheckMap.
    group->objFactory.push_back(engine::Ref<GameObject>(f));
    group->objCity.push_back(engine::Ref<GameObject>(c));
    group->objHalo.push_back(engine::Ref<GameObject>(hl));
  }
  // Scaled before the loop, since the clearance test measures the piece at its final size.
  go->transform()->SetLocalScale(go->transform()->localScale() * s.scale);
  // A slot exactly on the centre line moves to the right.
  const float side = s.x < 0.0f ? -1.0f : 1.0f;
  for (int step = 0;; ++step) {
    // Counted from the slot's own offset each time: one at -0.4 is tried at -0.45, then -0.5. The
    // piece is placed again on each try because the test reads its actual bounds.
    Place(go->transform(), path, s.at, s.x + side * 0.05f * static_cast<float>(step));
    if (ClearOfRoad(go, road, clearance)) break;
    // After the last try, 0.8 beyond the wanted place, the piece is given up and not recorded.
    if (step == 16) {
      e.DestroyImmediate(go);
      return;
    }
  }
  out.scenery.push_back(engine::Ref<GameObject>(go));
}

}  // namespace

std::shared_ptr<const engine::SplinePath> LevelBuilder::Path(const LevelFile& level) {
  return std::make_shared<const engine::SplinePath>(level.waypoints);
}

// The slope is dropped from the direction, so pieces on a rising road turn with it but stay
// upright.
Quaternion LevelBuilder::RoadRotation(const engine::SplinePath& path, float at) {
  Vector3 t = path.TangentAt(at);
  return engine::math::LookRotation(Vector3(t.x, 0.0f, t.z));
}

// The offset is turned into the road's own right-hand direction; the height is that of the centre
// line, as the rotation is level.
Vector3 LevelBuilder::RoadPoint(const engine::SplinePath& path, float at, float x) {
  return path.PointAt(at) + RoadRotation(path, at) * Vector3(x, 0, 0);
}

// Undoes RoadPoint: for a point made with the same distance and offset x it gives x back, negative
// to the left. The point must be in the path's frame.
float LevelBuilder::Sideways(const engine::SplinePath& path, float at, const Vector3& point) {
  Vector3 right = RoadRotation(path, at) * Vector3(1, 0, 0);
  return glm::dot(point - path.PointAt(at), right);
}

LevelObjects LevelBuilder::Build(engine::Engine& e, const LevelFile& L, Transform* parent) {
  LevelObjects out;
  Looks looks(e);
  out.path = Path(L);
  // A reference into the object held by out.path, which stays alive for the whole build.
  const engine::SplinePath& path = *out.path;
  GameObject* root = e.CreateGameObject("Map", parent);
  out.root = engine::Ref<GameObject>(root);
  Transform* rt = root->transform();

  // Road pieces overlap a little so bends show no gaps. The first pieces lie behind the
  // start, under the lobby camera, so the road does not stop at the crowd's heels.
  const float length = path.length();
  int pieceIndex = 0;
  for (float at = -kRoadLeadIn; at < length; at += kRoadPieceStep, ++pieceIndex) {
    // The last piece is cut to what remains, so the road ends at the path's end apart from the
    // small overlap.
    float piece = std::min(kRoadPieceStep, length - at);
    float mid = at + piece * 0.5f;
    GameObject* go = Spawn(e, "Map/Road", rt);
    if (go) {
      Vector3 s = go->transform()->localScale();
      // Counts the template as 0.25 in half-width and one unit long: a half-width of 0.5 doubles
      // its x scale. The extra 0.06 is shared by the two ends, 0.03 each.
      go->transform()->SetLocalScale({s.x * L.roadHalfWidth / 0.25f, s.y, s.z * (piece + 0.06f)});
    } else {
      go = looks.Box("Road", rt, {L.roadHalfWidth * 2.0f, 0.01f, piece + 0.06f}, {0.3f, 0.3f, 0.32f, 1});
      go->SetTag("Road");
    }
    if (mid < 0.0f) {
      // Behind the start the path has no points: run straight back along its first direction.
      go->transform()->SetLocalPosition(path.PointAt(0.0f) + LevelBuilder::RoadRotation(path, 0.0f) * Vector3(0, 0, mid));
      go->transform()->SetLocalRotation(LevelBuilder::RoadRotation(path, 0.0f));
    } else {
      Place(go->transform(), path, mid, 0.0f);
    }
    // Every other piece sits a hair higher: where two overlap, one surface wins the depth test
    // everywhere instead of the two fighting in stripes.
    const float lift = (pieceIndex % 2) ? 0.0004f : 0.0f;
    // Sinks the piece by half the plain box's thickness of 0.01, which puts its top at the height
    // of the path, or 0.0004 above it for odd pieces.
    go->transform()->SetLocalPosition(go->transform()->localPosition() - Vector3(0, 0.005f - lift, 0));
    out.roads.push_back(engine::Ref<GameObject>(go));
  }

  for (const auto& t : L.turns) {
    GameObject* rot = Zone(e, "Map/Rotate", "Rotate", rt);
    Place(rot->transform(), path, t.rotateAt, 0.0f);
    GameObject* done = Zone(e, "Map/RotateDone", "RotateDone", rt);
    Place(done->transform(), path, t.doneAt, 0.0f);
    // Pushed in pairs: the zones of turn i are at 2i and 2i + 1.
    out.turnZones.push_back(engine::Ref<GameObject>(rot));
    out.turnZones.push_back(engine::Ref<GameObject>(done));
  }

  for (const auto& row : L.rows) {
    GameObject* go = e.CreateGameObject(row.pair ? "PairRow" : "SingleRow", rt);
    // The row carries the place and direction on the road, so the gates under it are positioned by
    // their sideways offset alone.
    Place(go->transform(), path, row.at, 0.0f);
    if (row.pair) {
      PairGates(e, looks, row, go->transform(), out);
      // A child of the map with its own distance along the road, not of the row, so it does not
      // vanish with the used pair. Single rows have none, so rearms is not indexed like rows.
      GameObject* rearm = Zone(e, "Map/ReturnNormal", "ReturnNormal", rt);
      Place(rearm->transform(), path, row.rearmAt, 0.0f);
      out.rearms.push_back(engine::Ref<GameObject>(rearm));
    } else {
      out.singleGates.push_back(engine::Ref<OneDoorManager>(SingleGate(e, looks, row.gates[0], go->transform())));
    }
    out.rows.push_back(engine::Ref<GameObject>(go));
  }

  for (const auto& w : L.walls) {
    // The holder takes the road position and rotation, leaving the wall itself free to be scaled
    // from its template.
    GameObject* holder = e.CreateGameObject("WallSpot", rt);
    Place(holder->transform(), path, w.at, w.x);
    Wall(e, looks, w, holder->transform(), out);
  }
  for (const auto& p : L.people) People(e, looks, p, path, rt, out);
  for (const auto& k : L.keys) Key(e, looks, k, path, rt, out);
  Arena(e, looks, L, path, rt, out);
  Fight(e, L, path, rt, out);
  // Sampled once and shared by all the scenery, whose clearance tests would otherwise walk the
  // path again for each try.
  const std::vector<engine::Vector3> road = RoadSamples(path, rt);
  // The clearance is measured from the centre line, so half the road's width is added: 0.25 gives
  // 0.37.
  for (const auto& s : L.scenery) Scenery(e, looks, s, path, rt, road, L.roadHalfWidth + kSceneryClearance, out);
  auto* content = root->AddComponent<LevelContent>();
  content->level = L;
  // Assigned after the last piece has been recorded; anything added to `out` later would not
  // appear in the component.
  content->objects = out;
  return out;
}
