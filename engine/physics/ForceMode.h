#pragma once

namespace engine {

// How Rigidbody::AddForce reads its vector (applied at the next physics step):
//   Force          mass-dependent, over the step:   dv = F / mass * dt
//   Acceleration   mass-independent, over the step: dv = a * dt
//   Impulse        mass-dependent, at once:         dv = J / mass
//   VelocityChange mass-independent, at once:       dv = v
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
