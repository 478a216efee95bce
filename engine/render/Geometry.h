#pragma once
// Axis-aligned boxes, planes and rays for culling and picking.
#include <array>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};  // half the size

  static Bounds FromMinMax(const Vector3& mn, const Vector3& mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  void Encapsulate(const Vector3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
  void Encapsulate(const Bounds& b) { *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
  bool Contains(const Vector3& p) const {
    Vector3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  // The box around this box after an affine transform.
  Bounds Transformed(const Matrix4& m) const {
    Vector3 c = Vector3(m * Vector4(center, 1.0f));
    glm::mat3 a = glm::mat3(m);
    Vector3 e{0, 0, 0};
    for (int i = 0; i < 3; ++i) e += glm::abs(a[i]) * extents[i];
    return {c, e};
  }
};

// Points p with dot(normal, p) + distance = 0. The normal is unit length.
struct Plane {
  Vector3 normal{0, 1, 0};
  float distance = 0.0f;
  float GetDistanceToPoint(const Vector3& p) const { return glm::dot(normal, p) + distance; }
};

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};  // unit length
  Vector3 GetPoint(float t) const { return origin + direction * t; }
};

// The planes left, right, bottom, top, near, far of a view-projection matrix, normals inward.
std::array<Plane, 6> FrustumPlanes(const Matrix4& viewProjection);
// True unless the point lies behind one of the planes.
bool InsideFrustum(const std::array<Plane, 6>& planes, const Vector3& p);
// True unless the box lies wholly behind one of the planes.
bool InsideFrustum(const std::array<Plane, 6>& planes, const Bounds& b);

}  // namespace engine
