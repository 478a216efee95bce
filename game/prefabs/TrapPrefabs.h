#pragma once
// The road's traps and enemy walls, as resource templates, each built for a nominal width of
// kWidth (the level builder stretches the root along x and un-stretches the "Label" children):
//   "Map/Trap/barrier"  red and white boards with spikes (TrapChan), "4" above
//   "Map/Trap/lock"     a row of steel bars with a padlock showing its hits (TrapLock)
//   "Map/Trap/podium"   a stone block showing its hits front and back (TrapPodium)
//   "Map/Trap/pusher"   a zone across the road and a spiked ram sliding across its lane
//   "Map/Trap/barrel"   an explosive barrel over a ring that shows its blast (TrapThungDau);
//                       the blast zone "Blast" is a unit sphere the builder scales
//   "Map/WallZombie", "Map/WallZombieFx", "Map/WallStopZombie"  enemy walls, one unit wide
//   "Map/Wake"          an enemy wake-up zone across the road (ZombieCheckMove)
// Every deadly part is a child tagged "TrapWall"; the trap disarms it when it breaks.
namespace engine {
class Engine;
}

class TrapPrefabs {
 public:
  static constexpr float kWidth = 0.2f;
  static void Register(engine::Engine& e);
};
