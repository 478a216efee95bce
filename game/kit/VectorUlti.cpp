/*
 * Converts between ground-plane directions and degrees, and edits single components of vectors
 * passed by value, so the caller's own vector stays as it was.
 */
#include "game/kit/VectorUlti.h"

#include <cmath>

engine::Vector3 VectorUlti::GetVectorFromAngle(float angle) {
  float a = angle * 0.017453292f;
  return {std::cos(a), 0.0f, std::sin(a)};
}

float VectorUlti::GetAngleFromVector(engine::Vector3 dir) {
  float len = glm::length(dir);
  // A zero vector normalises to zero, as the engine's normalisation does.
  engine::Vector3 n = len > 1e-5f ? dir / len : engine::Vector3(0.0f);
  // atan2 gives -180 to 180, so negative angles are moved up a turn: (0, 0, -1) gives -90,
  // returned as 270.
  float deg = std::atan2(n.z, n.x) * 57.29578f;
  if (deg < 0.0f) deg += 360.0f;
  return deg;
}

engine::Vector3 VectorUlti::Set(engine::Vector3 v, std::optional<float> x, std::optional<float> y, std::optional<float> z) {
  if (x) v.x = *x;
  if (y) v.y = *y;
  if (z) v.z = *z;
  return v;
}

engine::Vector2 VectorUlti::Set(engine::Vector2 v, std::optional<float> x, std::optional<float> y) {
  if (x) v.x = *x;
  if (y) v.y = *y;
  return v;
}
