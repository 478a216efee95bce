#pragma once
// Flies a bullet along its container's forward axis: +0.025 on local z every physics step.
// A bullet that nothing takes is despawned after maxLifetime seconds, so a road without a
// bullet-eating wall cannot pile up bullets.
#include "engine/core/Behaviour.h"

class BulletStraightMover : public engine::Behaviour {
 public:
  static constexpr float kStep = 0.025f;
  float maxLifetime = 6.0f;

  void OnEnable() override { age_ = 0.0f; }
  void FixedUpdate() override;

 private:
  float age_ = 0.0f;
};
