#pragma once
// A body the physics world moves. Non-kinematic bodies integrate gravity, forces and drag each
// fixed step and land on the world's ground plane, where they bounce a little, slide to a stop
// with friction and then rest. Kinematic bodies are moved by their transform only; they still
// make their colliders count as "having a body" for trigger events. Bodies do not collide with
// each other. While disabled or inactive, a body is not simulated and does not count.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"

namespace engine {

class PhysicsWorld;

class Rigidbody final : public Behaviour {
 public:
  ~Rigidbody() override;

  float mass = 1.0f;             // <= 0 is read as a tiny positive mass
  float drag = 0.0f;             // linear damping per second
  float angularDrag = 0.05f;     // angular damping per second
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;
  Vector3 velocity{0.0f};        // units per second
  Vector3 angularVelocity{0.0f}; // radians per second, world axes
  float maxAngularVelocity = 7.0f;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce(Vector3(x, y, z), mode); }
  // Spin about world axes; inertia is that of a solid sphere as large as the body's colliders.
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  Vector3 position() const;
  // Moves the body's transform now (for kinematic bodies, or to teleport a free one).
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);

  // At rest on the ground: no integration until a force, a velocity or a lost support wakes it.
  bool IsSleeping() const { return sleeping_; }
  void WakeUp() { sleeping_ = false; }
  // Touched the ground plane in the last step.
  bool isGrounded() const { return grounded_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  bool simulated() const { return registered_ && !isKinematic; }
  bool HasPending() const { return pending_; }
  // Applies forces, gravity and drag, then moves the transform.
  void Integrate(float dt, const Vector3& gravity);
  void ClearPending() {
    if (pending_) ClearForces();
  }
  void ClearForces();

  PhysicsWorld* world_ = nullptr;
  size_t bodyIndex_ = 0;  // in the world's list while registered
  bool registered_ = false;
  bool sleeping_ = false;
  bool grounded_ = false;
  bool pending_ = false;  // some force or torque waits for the next step
  Vector3 force_{0.0f}, acceleration_{0.0f}, impulse_{0.0f}, velocityChange_{0.0f};
  Vector3 torque_{0.0f}, angularImpulse_{0.0f}, angularAcceleration_{0.0f}, angularVelocityChange_{0.0f};
  // Per-step scratch filled by the world from the body's solid colliders.
  float lowestY_ = 0.0f;
  bool hasSolid_ = false;
  Vector3 boundsMin_{0.0f}, boundsMax_{0.0f};
  float inertiaRadius_ = 0.5f;
  float groundShift_ = 0.0f;
};

}  // namespace engine
