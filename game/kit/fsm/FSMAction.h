#pragma once
// Base of the actions a state runs while it is current. Every hook is empty here; derived
// actions override the ones they need.
#include <string>

namespace Common::FSM {

class FSMState;

class FSMAction {
 public:
  explicit FSMAction(FSMState* owner) : owner_(owner) {}
  virtual ~FSMAction() = default;
  FSMAction(const FSMAction&) = delete;
  FSMAction& operator=(const FSMAction&) = delete;

  // The state this action was made for (it may have been added to another one as well).
  FSMState* GetOwner() const { return owner_; }

  virtual void OnEnter() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnExit() {}

  // Text form used in log messages: the action's type name unless a subclass says otherwise.
  virtual std::string ToString() const;

 private:
  FSMState* owner_ = nullptr;
};

}  // namespace Common::FSM
