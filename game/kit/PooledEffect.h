#pragma once
// A short effect that goes back to its pool (or is destroyed, when it has none) `lifetime`
// seconds after it was switched on.
#include "engine/core/Behaviour.h"

class PooledEffect : public engine::Behaviour {
 public:
  float lifetime = 0.6f;
  void OnEnable() override { left_ = lifetime; }
  void Update() override;

 private:
  float left_ = 0.0f;
};
