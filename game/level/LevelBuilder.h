#pragma once
// Turns a LevelFile into the objects of a level scene: road pieces along the path, gate rows,
// re-arm and turn zones, deadly walls, bystanders, the arena and the scenery slots.
//
// Every piece comes from the map's and monsters' prefabs when they are registered
// ("Map/Road", "Map/OneDoor", "Map/DoubleDoor", "Map/ReturnNormal", "Map/TrapWall",
// "Map/Rotate", "Map/RotateDone", "Map/Arena", "Map/Scenery/<k>", "Map/Key", "People/<k>" or "People");
// otherwise it is built here as a plain object with the same tag, trigger collider and
// behaviour, so a level plays the same either way.
//
// The fight's pieces ("Enemy/<TYPE>", "Map/Trap/<kind>", "Map/WallZombie"..., "Map/Wake",
// "Pet/<id>") have no plain form: their templates are registered here when missing.
//
// Placement: a piece at distance `at` with sideways offset `x` stands at the path's point
// there, moved x along the road's right, turned to face along the path. The crowd root's path
// is the same spline (Path()).
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/path/SplinePath.h"
#include "game/level/LevelFile.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

class MapManager;
class OneDoorManager;
class DoubleDoorManager;
class ZombieManager;

struct LevelObjects {
  engine::Ref<engine::GameObject> root;  // "Map": holds all pieces
  std::shared_ptr<const engine::SplinePath> path;
  std::vector<engine::Ref<engine::GameObject>> roads, rows, rearms, turnZones, walls, people, scenery;
  std::vector<engine::Ref<OneDoorManager>> singleGates;
  std::vector<engine::Ref<DoubleDoorManager>> pairGates;  // two per pair, in file order
  engine::Ref<engine::GameObject> arena;
  engine::Ref<engine::GameObject> endgameZone;
  // The fight: road enemies (file order), final-battle enemies (file order), traps, enemy
  // walls, wake-up zones and road pets.
  std::vector<engine::Ref<ZombieManager>> roadEnemies, arenaEnemies;
  std::vector<engine::Ref<engine::GameObject>> traps, enemyWalls, wakes, pets;
  std::vector<engine::Ref<engine::GameObject>> keys;  // file order; inactive once taken
};

class LevelBuilder {
 public:
  static constexpr float kRoadPieceStep = 0.5f;
  static constexpr float kRoadLeadIn = 1.0f;  // road laid behind the start

  // Builds under `parent` (the scene root when null).
  static LevelObjects Build(engine::Engine& e, const LevelFile& level, engine::Transform* parent = nullptr);

  static std::shared_ptr<const engine::SplinePath> Path(const LevelFile& level);
  // The road's frame at a distance: facing along the path, +x to its right.
  static engine::Quaternion RoadRotation(const engine::SplinePath& path, float at);
  static engine::Vector3 RoadPoint(const engine::SplinePath& path, float at, float x);
  // Signed sideways offset of a world point from the road at `at` (+ to the right).
  static float Sideways(const engine::SplinePath& path, float at, const engine::Vector3& point);
};
