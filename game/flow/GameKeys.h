#pragma once
// What the keys do beyond steering: P pauses a run (and resumes it).
#include "engine/core/Behaviour.h"

class GameKeys : public engine::Behaviour {
 public:
  void Update() override;
};
