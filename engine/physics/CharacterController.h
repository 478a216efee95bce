#pragma once
// A mover that walks on the world's ground plane: Move(delta) applies the motion, and downward
// motion stops where the bottom of its capsule meets the ground. It does not push or get pushed
// by other colliders. Colliders on its object or below it count as "having a body" for trigger
// events; the controller's own capsule is not a trigger shape (add a collider for that).
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
inline bool HasFlag(CollisionFlags set, CollisionFlags f) { return (static_cast<uint8_t>(set) & static_cast<uint8_t>(f)) != 0; }

class CharacterController final : public Behaviour {
 public:
  ~CharacterController() override;

  Vector3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  // Within this distance above the ground a non-rising move still counts as grounded.
  float skinWidth = 0.001f;

  // Moves by `motion` (world units). Does nothing while disabled or inactive.
  CollisionFlags Move(const Vector3& motion);
  bool isGrounded() const { return grounded_; }
  CollisionFlags collisionFlags() const { return flags_; }
  // Displacement of the last Move divided by the frame (or fixed step) time.
  Vector3 velocity() const { return velocity_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  bool registered_ = false;
  bool grounded_ = false;
  CollisionFlags flags_ = CollisionFlags::None;
  Vector3 velocity_{0.0f};
};

}  // namespace engine
