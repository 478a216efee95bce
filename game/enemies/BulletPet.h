#pragma once
// Moves a shot (an enemy's or a pet's) towards a fixed world point, 0.025 per physics step,
// and puts it away there (back to its pool, if it has one).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class BulletPet : public engine::Behaviour {
 public:
  static constexpr float kStep = 0.025f;
  engine::Vector3 target{0.0f};

  void FixedUpdate() override;
};
