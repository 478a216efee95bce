#pragma once
// The one seeded generator. Same seed, same sequence, on every platform.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { InitState(seed); }
  void InitState(uint64_t seed);

  // Integer in [min, max): the maximum is excluded; min when max <= min.
  int Range(int min, int max);
  // Float in [min, max]: both ends included.
  float Range(float min, float max);
  // Float in [0, 1], both ends included.
  float value();
  Vector2 insideUnitCircle();
  Vector3 insideUnitSphere();
  uint32_t NextU32();

 private:
  uint64_t s_[2];
};

}  // namespace engine
