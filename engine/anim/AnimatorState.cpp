/*
 * Appends transitions to a state, storing the destination by name only; its index stays unresolved
 * until the controller compiles.
 */
#include "engine/anim/AnimatorState.h"

namespace engine {

AnimatorStateTransition& AnimatorState::AddTransition(std::string_view destination) {
  AnimatorStateTransition t;
  t.destinationState = std::string(destination);
  transitions.push_back(std::move(t));
  return transitions.back();
}

AnimatorStateTransition& AnimatorState::AddExitTransition(std::string_view destination, float exitTime) {
  // The returned transition can still take conditions besides its exit time.
  AnimatorStateTransition& t = AddTransition(destination);
  t.hasExitTime = true;
  t.exitTime = exitTime;
  return t;
}

}  // namespace engine
