/*
 * Extracts clip planes from a view-projection matrix and tests points and boxes against them; a
 * box outside near a corner may still pass.
 */
#include "engine/render/Geometry.h"

namespace engine {

std::array<Plane, 6> FrustumPlanes(const Matrix4& m) {
  auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  // Clip space keeps -w <= x <= w, so x + w >= 0 makes the left plane row 3 plus row 0.
  const Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  std::array<Plane, 6> out;
  for (int i = 0; i < 6; ++i) {
    Vector3 n(raw[i]);
    float len = glm::length(n);
    if (len < 1e-12f) len = 1.0f;
    out[static_cast<size_t>(i)] = {n / len, raw[i].w / len};
  }
  return out;
}

bool InsideFrustum(const std::array<Plane, 6>& planes, const Vector3& p) {
  for (const Plane& pl : planes)
    if (pl.GetDistanceToPoint(p) < 0.0f) return false;
  return true;
}

bool InsideFrustum(const std::array<Plane, 6>& planes, const Bounds& b) {
  for (const Plane& pl : planes) {
    // The corner furthest along the normal.
    float r = glm::dot(glm::abs(pl.normal), b.extents);
    // With normal (1, 0, 0), extents.x = 2 and the centre at distance -1.5, the sum is 0.5 and the
    // box stays.
    if (pl.GetDistanceToPoint(b.center) + r < 0.0f) return false;
  }
  return true;
}

}  // namespace engine
