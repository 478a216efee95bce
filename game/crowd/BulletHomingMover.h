#pragma once
// Steers a bullet at a boss's aim point: every frame its world position moves towards the
// target by at most 1.5 x frame time. It is despawned once the level result is reported, and also
// when its target is gone (it would otherwise hang in the air for the rest of the level).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class BulletHomingMover : public engine::Behaviour {
 public:
  static constexpr float kSpeed = 1.5f;
  engine::Ref<engine::Transform> target;

  void Update() override;
};
