/*
 * Applies a requested motion in one step, corrects the height against the ground plane and records
 * flags and velocity from the result. Move works only between OnEnable and OnDisable, while a
 * world is set.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

CharacterController::~CharacterController() {
  if (world_) world_->RemoveController(this, true);
}

void CharacterController::OnEnable() { engine().GetSystem<PhysicsWorld>().AddController(this); }

void CharacterController::OnDisable() {
  if (world_) world_->RemoveController(this);
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
  if (!world_ || !isActiveAndEnabled()) return CollisionFlags::None;
  Transform* t = transform();
  Vector3 start = t->position();
  Vector3 p = start + motion;
  flags_ = CollisionFlags::None;
  grounded_ = false;
  if (world_->groundEnabled) {
    Vector3 s = glm::abs(t->lossyScale());
    // Distance from centre to lowest point; never less than the scaled radius, as a short capsule
    // is a sphere.
    float reach = std::max(height * 0.5f * s.y, radius * std::max(s.x, s.z));
    float gap = p.y + center.y * s.y - reach - world_->groundHeight;
    // With a reach of 1 and ground at 0, a centre at 0.9 gives a gap of -0.1 and is lifted to 1.
    if (gap < 0.0f) {
      p.y -= gap;  // stop on the ground (and climb out of it)
      grounded_ = true;
    } else if (motion.y <= 0.0f && gap <= skinWidth) {
      grounded_ = true;
    }
    if (grounded_) flags_ = CollisionFlags::Below;
  }
  t->SetPosition(p);
  float dt = engine().time().deltaTime();
  // Uses the corrected position, so a fall stopped by the ground reports only the distance
  // covered.
  velocity_ = dt > 0.0f ? (p - start) / dt : Vector3(0.0f);
  return flags_;
}

}  // namespace engine
