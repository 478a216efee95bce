#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An oriented box: centre and size in the object's local space, turned with its transform.
class BoxCollider final : public Collider {
 public:
  Vector3 center{0.0f};
  Vector3 size{1.0f};  // full edge lengths

  void ComputeWorldShape(const Matrix4& localToWorld, physics::WorldShape& out) const override;
  void MoveWorldShape(const Matrix4& localToWorld, physics::WorldShape& shape) const override {
    shape.p0 = shape.p1 = math::MulPoint(localToWorld, center);
  }
  Vector4 ShapeParams() const override { return {size, 0.0f}; }
  Vector3 ShapeCenter() const override { return center; }
};

}  // namespace engine
