#pragma once
// The map's templates, registered by path for the level loader:
//   "Map/OneDoor"       a single gate (OneDoorManager on the root, its trigger 0.2 wide)
//   "Map/DoubleDoor"    a gate pair: children "Gates" (goDestroy) holding "DoorLeft" and
//                       "DoorRight" (DoubleDoorManager each, at x = -0.11 / +0.11), and
//                       "Posts" that sink when the pair is used
//   "Map/ReturnNormal"  the re-arm zone after a pair (tag "ReturnNormal")
//   "Map/TrapWall"      a deadly wall 0.1 wide (tag "TrapWall"); scale x to widen
//   "Map/Road"          one road piece 0.5 wide and 1 long (its surface tagged "Road"), with a
//                       ground strip per theme; scale z to lengthen
//   "Map/Rotate", "Map/RotateDone"  turn zones across the road
//   "Map/Arena"         EndgameManager on the root; trigger children "Endgame", "MonsterMove",
//                       "MonsterFind" (unit boxes: their scale sets the size) and "Gather"
//   "Map/Scenery/0".."Map/Scenery/7"  ItemCheckMap groups beside the road, small to big
// Each gate, zone and arena piece faces +z (the direction of travel), +x to the right.
namespace engine {
class Engine;
}

class MapPrefabs {
 public:
  static constexpr int kSceneryKinds = 8;
  static void Register(engine::Engine& e);
};
