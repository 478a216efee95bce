#pragma once
// What keys do beyond steering. P pauses a run and resumes it; Esc or Backspace goes back
// (the top panel closes; in a run with nothing over it, the run pauses). Outside a run, or
// under a panel over one, the arrows and W/A/S/D move the focus between buttons, Tab and
// Shift+Tab go through them in reading order, and Enter or Space presses the focused one;
// PageUp and PageDown turn a paged list (the shop's cells), as moving past a page's edge does.
// In a run the arrows steer (CharacterMovement) and Space speeds the crowd up.
// A controller does the same: Start pauses, B is back, A presses, the d-pad or the left stick
// moves the focus (and steers in a run), LB and RB turn the pages.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class GameKeys : public engine::Behaviour {
 public:
  void Update() override;

 private:
  // The stick as four buttons: a direction counts once each time the stick leans into it.
  engine::Vector2 StickStep();
  engine::Vector2 stickHeld_{0, 0};
};
