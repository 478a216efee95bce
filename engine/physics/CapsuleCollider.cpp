/*
 * Reduces the capsule to a world segment and a radius, and to a sphere when the caps use up the
 * height.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::ComputeWorldShape(const Matrix4& m, physics::WorldShape& out) const {
  int d = math::Clamp(direction, 0, 2);
  Vector3 axis(m[d]);
  float axisScale = glm::length(axis);
  // The cross-section stays round, so the larger of the two scales across the axis wins.
  float radiusScale = std::max(glm::length(Vector3(m[(d + 1) % 3])), glm::length(Vector3(m[(d + 2) % 3])));
  float r = std::fabs(radius) * radiusScale;
  // Height 2 and radius 0.5 at scale 1 leave 0.5 on each side of the centre.
  float halfSegment = std::max(std::fabs(height) * 0.5f * axisScale - r, 0.0f);
  Vector3 c(m * Vector4(center, 1.0f));
  Vector3 u = axisScale > 0.0f ? axis / axisScale : Vector3(0.0f);
  out.type = halfSegment > 0.0f ? physics::ShapeType::Capsule : physics::ShapeType::Sphere;
  out.p0 = c - u * halfSegment;
  out.p1 = c + u * halfSegment;
  out.radius = r;
}

}  // namespace engine
