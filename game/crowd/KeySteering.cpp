#include "game/crowd/KeySteering.h"

#include <algorithm>
#include <cmath>

float KeySteering::Step(float axis, float seconds) {
  axis = std::clamp(axis, -1.0f, 1.0f);
  const float want = axis * maxSpeed;
  // Turning round brakes first: a reversed key must not coast the wrong way.
  const bool speedingUp = want != 0.0f && (velocity_ == 0.0f || (want > 0.0f) == (velocity_ > 0.0f)) && std::fabs(want) > std::fabs(velocity_);
  const float rate = speedingUp ? acceleration : braking;
  const float before = velocity_;
  const float step = rate * seconds;
  velocity_ = want > velocity_ ? std::min(velocity_ + step, want) : std::max(velocity_ - step, want);
  return 0.5f * (before + velocity_) * seconds;
}
