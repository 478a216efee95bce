#pragma once
// Script attached to an animator state. Every Animator makes its own instances (from the
// state's factories) when it takes a controller, and keeps them until the animator itself is
// destroyed, even after a controller swap, so routines started on the animator may refer to them.
namespace engine {

class Animator;
struct AnimatorState;

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;

  // The state was entered (at the start of a crossfade into it).
  virtual void OnStateEnter(Animator& /*animator*/, int /*layerIndex*/) {}
  // Every animator step while the state is the layer's current one.
  virtual void OnStateUpdate(Animator& /*animator*/, int /*layerIndex*/) {}
  // The state was left (at the end of a crossfade out of it).
  virtual void OnStateExit(Animator& /*animator*/, int /*layerIndex*/) {}
  // The animator left the whole state machine while in this state: controller swapped or
  // animator destroyed.
  virtual void OnStateMachineExit(Animator& /*animator*/, int /*layerIndex*/) {}
  // The animator became enabled / disabled (also when the instance is made or retired).
  virtual void OnEnable() {}
  virtual void OnDisable() {}

  // The state this instance belongs to.
  const AnimatorState& state() const { return *state_; }

 private:
  friend class Animator;
  const AnimatorState* state_ = nullptr;
};

}  // namespace engine
