#pragma once
// The steering hint: shown when a level starts, gone at the first drag of a finger.
#include "engine/core/Behaviour.h"

class UITut : public engine::Behaviour {
 public:
  void Update() override;
};
