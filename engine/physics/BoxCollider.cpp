/*
 * Builds an oriented world box by splitting each matrix column into a unit axis and a scale.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

void BoxCollider::ComputeWorldShape(const Matrix4& m, physics::WorldShape& out) const {
  static const Vector3 kUnit[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  out.type = physics::ShapeType::Box;
  out.p0 = out.p1 = math::MulPoint(m, center);
  out.radius = 0.0f;
  for (int i = 0; i < 3; ++i) {
    Vector3 c(m[i]);
    float len = glm::length(c);
    // A column scaled to zero has no direction to normalise, so the unit axis stands in.
    out.axis[i] = len > 0.0f ? c / len : kUnit[i];
    // Size -2 under scale 3 gives 3.
    out.half[i] = std::fabs(size[i]) * 0.5f * len;
  }
}

}  // namespace engine
