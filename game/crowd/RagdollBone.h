#pragma once
// One limb of a monster's or an enemy's ragdoll: a kinematic body with a box on the ragdoll
// layer, which meets nothing until the ragdoll falls and lands on the ground.
#include "engine/core/Math.h"

namespace engine {
class BoxCollider;
class Rigidbody;
class Transform;
}  // namespace engine

struct RagdollBone {
  engine::Rigidbody* body = nullptr;
  engine::BoxCollider* box = nullptr;

  // Adds the body and the box (centre and size in the limb's space) to `limb`.
  static RagdollBone Add(engine::Transform* limb, engine::Vector3 center, engine::Vector3 size);
};
