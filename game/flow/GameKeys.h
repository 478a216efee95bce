#pragma once
// What keys do beyond steering. P pauses a run and resumes it; Esc or Backspace goes back
// (the top panel closes; in a run with nothing over it, the run pauses). Outside a run, or
// under a panel over one, the arrows and W/A/S/D move the focus between buttons, Tab and
// Shift+Tab go through them in reading order, and Enter or Space presses the focused one.
// In a run the arrows steer (CharacterMovement) and Space speeds the crowd up.
#include "engine/core/Behaviour.h"

class GameKeys : public engine::Behaviour {
 public:
  void Update() override;
};
