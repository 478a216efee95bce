/*
 * Builds the path before the base Start runs; a path already set wins, and fewer than two points
 * are ignored.
 */
#include "game/crowd/RoadFollower.h"

void RoadFollower::Start() {
  if (!path() && points.size() >= 2) SetPath(engine::SplinePath(points));
  engine::PathFollower::Start();
}
