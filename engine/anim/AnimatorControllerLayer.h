#pragma once
// A layer of a controller: its own state machine, played on top of the layers below it.
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorState.h"

namespace engine {

struct AnimatorControllerLayer {
  std::string name;
  float defaultWeight = 1.0f;  // the base layer (index 0) always plays at full weight
  std::deque<AnimatorState> states;
  std::string defaultState;  // empty: the first state
  std::deque<AnimatorStateTransition> anyStateTransitions;  // tried before the current state's

  struct Resolved {
    int defaultStateIndex = -1;
  } resolved;  // filled by AnimatorController::Compile

  AnimatorState& AddState(std::string_view stateName, std::shared_ptr<const AnimationClip> clip = nullptr);
  AnimatorStateTransition& AddAnyStateTransition(std::string_view destination);
};

}  // namespace engine
