#pragma once
// Small vector helpers on the ground plane (x, z) and per-component edits.
#include <optional>

#include "engine/core/Math.h"

class VectorUlti {
 public:
  // (cos a, 0, sin a) for `angle` in degrees.
  static engine::Vector3 GetVectorFromAngle(float angle);
  // Degrees in [0, 360) of atan2(z, x) of the normalised direction; 0 for a zero vector.
  static float GetAngleFromVector(engine::Vector3 dir);
  // A copy with each given component replaced.
  static engine::Vector3 Set(engine::Vector3 v, std::optional<float> x = {}, std::optional<float> y = {}, std::optional<float> z = {});
  static engine::Vector2 Set(engine::Vector2 v, std::optional<float> x = {}, std::optional<float> y = {});
  static engine::Vector3 Move(engine::Vector3 v, engine::Vector3 direction) { return v + direction; }
  static engine::Vector2 ToVectorXZ(engine::Vector3 v) { return {v.x, v.z}; }
};
