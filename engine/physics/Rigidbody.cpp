/*
 * Collects forces and torques in one accumulator per mode until Integrate turns them into velocity
 * and moves the transform. Integrate empties the accumulators, so a push acts in a single step and
 * a steady force must be added again before each one. Enabling and disabling add the body to the
 * physics world and remove it.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
  if (world_) world_->RemoveBody(this, true);
}

void Rigidbody::OnEnable() { engine().GetSystem<PhysicsWorld>().AddBody(this, gameObject()->switchingOn()); }

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(this);
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
  // Lets ClearPending skip zeroing the eight accumulators when nothing was added.
  pending_ = true;
  switch (mode) {
    case ForceMode::Force: force_ += f; break;
    case ForceMode::Acceleration: acceleration_ += f; break;
    case ForceMode::Impulse: impulse_ += f; break;
    case ForceMode::VelocityChange: velocityChange_ += f; break;
  }
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
  pending_ = true;
  switch (mode) {
    case ForceMode::Force: torque_ += t; break;
    case ForceMode::Acceleration: angularAcceleration_ += t; break;
    case ForceMode::Impulse: angularImpulse_ += t; break;
    case ForceMode::VelocityChange: angularVelocityChange_ += t; break;
  }
}

Vector3 Rigidbody::position() const { return transform()->position(); }

void Rigidbody::MovePosition(const Vector3& p) {
  transform()->SetPosition(p);
  // A sleeping body is not integrated, so one moved off the ground would hang there unless woken.
  sleeping_ = false;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  transform()->SetRotation(q);
  sleeping_ = false;
}

void Rigidbody::ClearForces() {
  pending_ = false;
  force_ = acceleration_ = impulse_ = velocityChange_ = Vector3(0.0f);
  torque_ = angularAcceleration_ = angularImpulse_ = angularVelocityChange_ = Vector3(0.0f);
}

// Velocity is updated first and the new value moves the body (semi-implicit Euler), which is
// steadier than using the old one.
void Rigidbody::Integrate(float dt, const Vector3& gravity) {
  float m = std::max(mass, 1e-6f);
  Vector3 accel = force_ / m + acceleration_ + (useGravity ? gravity : Vector3(0.0f));
  // Only forces and accelerations scale with dt. With mass 2 and dt 0.02, a Force of 10 adds 0.1
  // to the speed, an Impulse of 10 adds 5.
  velocity += accel * dt + impulse_ / m + velocityChange_;
  // The divisor is at least 1, so even huge drag slows the body without reversing it: drag 100 at
  // dt 0.02 leaves a third.
  velocity *= 1.0f / (1.0f + std::max(drag, 0.0f) * dt);
  if (freezeRotation) {
    angularVelocity = Vector3(0.0f);
  } else {
    float r = std::max(inertiaRadius_, 1e-3f);
    float inertia = 0.4f * m * r * r;
    angularVelocity += (torque_ / inertia + angularAcceleration_) * dt + angularImpulse_ / inertia + angularVelocityChange_;
    angularVelocity *= 1.0f / (1.0f + std::max(angularDrag, 0.0f) * dt);
    float w = glm::length(angularVelocity);
    if (w > maxAngularVelocity && w > 0.0f) angularVelocity *= maxAngularVelocity / w;
  }
  ClearPending();

  Transform* t = transform();
  t->SetPosition(t->position() + velocity * dt);
  float w = glm::length(angularVelocity);
  if (w > 0.0f) {
    // angleAxis needs a unit axis, hence the test for zero spin. Multiplying dq on the left turns
    // about world axes.
    Quaternion dq = glm::angleAxis(w * dt, angularVelocity / w);
    t->SetRotation(glm::normalize(dq * t->rotation()));
  }
}

}  // namespace engine
