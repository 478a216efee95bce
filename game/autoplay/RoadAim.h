#pragma once
// Where the autoplay bot wants the crowd across the road, from what lies ahead of it: the
// nearest gate row, deadly walls and traps, live enemies, keys and bystanders, or in the
// arena the nearest live enemy. Holds its scratch list between frames, so looking allocates
// nothing.
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class SplinePath;
}
class LevelContent;
class PlayerController;

class RoadAim {
 public:
  // How far ahead along the road the bot looks, in level units.
  static constexpr float kLookAhead = 1.6f;

  // The sideways offset to steer to at distance `d`, the crowd being at `current` now.
  float Target(PlayerController& pc, const LevelContent& content, float d, float current);

  // Nearest distance along the path to a point, searched around the last known distance.
  static float Project(const engine::SplinePath& path, float around, const engine::Vector3& p);

 private:
  // Live road enemies ahead.
  struct Near {
    float at, x;
    int health;
  };
  std::vector<Near> near_;
};
