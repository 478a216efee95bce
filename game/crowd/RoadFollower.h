#pragma once
// Moves its object along a path of points (in the parent's space) at `speed` units per
// second, facing along the path, and stops at the path's end.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class RoadFollower : public engine::Behaviour {
 public:
  std::vector<engine::Vector3> points;
  float speed = 0.0f;

  void Update() override;
  float distanceTravelled() const { return distance_; }
  float Length() const;
  bool AtEnd() const { return distance_ >= Length(); }

 private:
  float distance_ = 0.0f;
};
