#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere in the object's local space; the radius grows with the largest axis of the scale.
class SphereCollider final : public Collider {
 public:
  SphereCollider() { sphere_ = true; }
  Vector3 center{0.0f};
  float radius = 0.5f;

  void ComputeWorldShape(const Matrix4& localToWorld, physics::WorldShape& out) const override;
  void MoveWorldShape(const Matrix4& localToWorld, physics::WorldShape& shape) const override {
    shape.p0 = shape.p1 = math::MulPoint(localToWorld, center);
  }
  Vector4 ShapeParams() const override { return {radius, 0.0f, 0.0f, 0.0f}; }
  Vector3 ShapeCenter() const override { return center; }
};

}  // namespace engine
