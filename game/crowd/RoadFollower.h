#pragma once
// Transitional: the crowd root moves with engine::PathFollower. Code that still fills a list of
// points gets a path through them on Start; use PathFollower::SetPath instead.
#include <vector>

#include "engine/path/PathFollower.h"

class RoadFollower : public engine::PathFollower {
 public:
  std::vector<engine::Vector3> points;

  void Start() override;
};
