#pragma once
// A state of a controller layer: a clip played at a speed, looping or once, its transitions
// and the behaviours attached to it.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorStateTransition.h"
#include "engine/anim/StateMachineBehaviour.h"

namespace engine {

struct AnimatorState {
  using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // none: a still state one second long
  float speed = 1.0f;
  // Float parameter read every step; the state's speed is multiplied by offset + its value.
  std::string speedParameter;
  float speedParameterOffset = 0.0f;
  bool loop = true;  // false: plays once and holds its last pose
  std::deque<AnimatorStateTransition> transitions;  // tried in order
  std::vector<BehaviourFactory> behaviours;

  struct Resolved {
    int nameHash = 0;
    int fullPathHash = 0;
    int speedParameterIndex = -1;
  } resolved;  // filled by AnimatorController::Compile

  float length() const { return clip ? clip->length() : 1.0f; }

  AnimatorStateTransition& AddTransition(std::string_view destination);
  AnimatorStateTransition& AddExitTransition(std::string_view destination, float exitTime = 1.0f);
  template <class T>
  AnimatorState& AddBehaviour(std::function<void(T&)> configure = {}) {
    behaviours.push_back([configure]() -> std::unique_ptr<StateMachineBehaviour> {
      auto b = std::make_unique<T>();
      if (configure) configure(*b);
      return b;
    });
    return *this;
  }
};

}  // namespace engine
