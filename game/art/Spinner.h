#pragma once
// Turns its object at rotationSpeed degrees a second about the world axes, from the angles it
// had when enabled (the angles grow without wrapping).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class Spinner : public engine::Behaviour {
 public:
  engine::Vector3 rotationSpeed{0.0f, 120.0f, 0.0f};
  engine::Vector3 lastEulerAngles{0.0f};

  void OnEnable() override;
  void Update() override;
};
