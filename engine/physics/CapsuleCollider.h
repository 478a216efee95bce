#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis: direction 0 = x, 1 = y, 2 = z. `height` is the full length
// including both caps; a height below 2 × radius leaves a sphere.
class CapsuleCollider final : public Collider {
 public:
  Vector3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  void ComputeWorldShape(const Matrix4& localToWorld, physics::WorldShape& out) const override;
  Vector4 ShapeParams() const override { return {radius, height, static_cast<float>(direction), 0.0f}; }
  Vector3 ShapeCenter() const override { return center; }
};

}  // namespace engine
