#pragma once
// The scenery groups "Map/Scenery/0".."Map/Scenery/7" (small to big): each is an ItemCheckMap
// holding one piece per theme, built from primitives, standing on its origin and facing +z.
//   kind  factory          city             Halloween
//   0     crates           hydrant, bench   pumpkins
//   1     barrels          street lamp      graves
//   2     pipe rack        tree             lantern post
//   3     conveyor         bus stop         dead tree
//   4     storage tank     parked car       fence with pumpkins
//   5     shed             shop             witch hut
//   6     chimney          apartments       haunted house
//   7     factory hall     tower            castle tower
namespace engine {
class Engine;
}

class SceneryPrefabs {
 public:
  static constexpr int kKinds = 8;
  static void Register(engine::Engine& e);
};
