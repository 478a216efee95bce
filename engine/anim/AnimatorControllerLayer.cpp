/*
 * Appends states and any-state transitions to a layer and returns each for further setup.
 */
#include "engine/anim/AnimatorControllerLayer.h"

namespace engine {

AnimatorState& AnimatorControllerLayer::AddState(std::string_view stateName, std::shared_ptr<const AnimationClip> clip) {
  AnimatorState s;
  s.name = std::string(stateName);
  s.clip = std::move(clip);
  // Appending to a deque keeps references to earlier elements valid, so states returned before
  // stay usable.
  states.push_back(std::move(s));
  return states.back();
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(std::string_view destination) {
  AnimatorStateTransition t;
  t.destinationState = std::string(destination);
  anyStateTransitions.push_back(std::move(t));
  return anyStateTransitions.back();
}

}  // namespace engine
