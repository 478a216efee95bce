#pragma once
// The compact description of one level as kept in assets/levels/*.json.
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct LevelDescription {
  std::string name;
  std::vector<engine::Vector3> road;  // the crowd's path, at least two points
  float roadHalfWidth = 0.25f;
};
