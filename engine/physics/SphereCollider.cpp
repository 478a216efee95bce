#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::ComputeWorldShape(const Matrix4& m, physics::WorldShape& out) const {
  out.type = physics::ShapeType::Sphere;
  out.p0 = out.p1 = math::MulPoint(m, center);
  // The longest axis: square roots keep order, so one of them gives the same number as three.
  const Vector3 a(m[0]), b(m[1]), c(m[2]);
  float s = std::sqrt(std::max({glm::dot(a, a), glm::dot(b, b), glm::dot(c, c)}));
  out.radius = std::fabs(radius) * s;
}

}  // namespace engine
