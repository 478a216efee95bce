#pragma once
// A way out of a state (or out of any state). It is taken when every condition holds and, with
// an exit time, once the source state's normalised time reaches `exitTime` (on a looping
// state with exitTime < 1: each time a pass crosses that fraction). A transition with neither
// conditions nor exit time is refused by Compile. Taking it consumes the triggers it tests.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorCondition.h"

namespace engine {

struct AnimatorStateTransition {
  std::string destinationState;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;   // normalised time of the source state
  float duration = 0.0f;   // seconds of crossfade; 0 switches at once
  float offset = 0.0f;     // normalised time the destination starts at
  bool canTransitionToSelf = false;  // any-state transitions only: re-enter the current state
  int destinationIndex = -1;         // filled by AnimatorController::Compile; -1 is never taken

  AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, std::string_view parameter, float threshold = 0.0f) {
    conditions.push_back({mode, std::string(parameter), threshold, -1});
    return *this;
  }
};

}  // namespace engine
