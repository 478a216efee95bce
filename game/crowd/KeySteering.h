#pragma once
// Held keys (or a stick) as a steering target's speed: the target moves while a direction is
// held, gathering speed over a few frames and stopping within a few when let go, so that a
// tap nudges the crowd and a hold sweeps it across the road about as fast as a swipe would.
// Units are the steering object's local units; positive is towards the left limit.
class KeySteering {
 public:
  float maxSpeed = 0.75f;     // units per second: the full road (0.35) in about half a second
  float acceleration = 6.0f;  // units per second²: top speed after about 0.12 s
  float braking = 20.0f;      // units per second²: stops within about 2 frames at 60 Hz

  // `axis` in [-1, 1] (held direction, a stick's tilt); returns how far the target moves.
  float Step(float axis, float seconds);
  bool moving() const { return velocity_ != 0.0f; }
  float velocity() const { return velocity_; }
  void Stop() { velocity_ = 0.0f; }

 private:
  float velocity_ = 0.0f;
};
