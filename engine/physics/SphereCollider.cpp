/*
 * Places a sphere in world space from its object's matrix, as a segment of zero length with a
 * scaled radius.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::ComputeWorldShape(const Matrix4& m, physics::WorldShape& out) const {
  out.type = physics::ShapeType::Sphere;
  out.p0 = out.p1 = Vector3(m * Vector4(center, 1.0f));
  // The column lengths are the scale per axis: (1, 3, 2) with radius 0.5 gives 1.5.
  float s = std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
  out.radius = std::fabs(radius) * s;
}

}  // namespace engine
