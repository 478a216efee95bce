/*
 * Runs the machine: a state change or a frame call picks a phase processor, and Dispatch applies
 * it to the actions of one state. SendEvent looks up the destination in the current state and goes
 * through ChangeToState, as Start does. The actions may call back into the machine, so
 * currentState_ can change in the middle of a dispatch.
 */
#include "game/kit/fsm/FSM.h"

#include "engine/core/Log.h"
#include "game/kit/fsm/FSMAction.h"
#include "game/kit/fsm/FSMState.h"

namespace Common::FSM {

const FSM::StateActionProcessor& FSM::StateActionProcessor::Enter() {
  static const StateActionProcessor p(&FSMAction::OnEnter);
  return p;
}
const FSM::StateActionProcessor& FSM::StateActionProcessor::Update() {
  static const StateActionProcessor p(&FSMAction::OnUpdate);
  return p;
}
const FSM::StateActionProcessor& FSM::StateActionProcessor::LateUpdate() {
  static const StateActionProcessor p(&FSMAction::OnLateUpdate);
  return p;
}
const FSM::StateActionProcessor& FSM::StateActionProcessor::FixedUpdate() {
  static const StateActionProcessor p(&FSMAction::OnFixedUpdate);
  return p;
}

FSM::FSM(std::string_view name) : name_(name) {}
// Defined here, where FSMState is complete, because the map's unique_ptrs delete their states.
FSM::~FSM() = default;

FSMState* FSM::AddState(int id) {
  if (stateMap_.count(id)) {
    engine::Log::Warning("The FSM already contains: " + std::to_string(id));
    return nullptr;
  }
  auto state = std::make_unique<FSMState>(id, this);
  FSMState* raw = state.get();
  stateMap_.emplace(id, std::move(state));
  return raw;
}

void FSM::Start(int stateId) {
  auto it = stateMap_.find(stateId);
  if (it == stateMap_.end()) {
    engine::Log::Warning("The FSM doesn't contain: " + std::to_string(stateId));
    return;
  }
  ChangeToState(it->second.get());
}

void FSM::ChangeToState(FSMState* state) {
  // Transitions are stored without an owner check, so a destination from another machine is caught
  // here, before the current state is exited.
  if (!state || state->GetOwner() != this) {
    engine::Log::Error("FSM " + name_ + " cannot change to a state it does not own");
    return;
  }
  // During the exit currentState_ is still the old state. It is switched before the enter, so an
  // OnEnter that reads the current state or sends an event works from the new one.
  if (currentState_) ExitState(currentState_);
  currentState_ = state;
  EnterState(state);
}

// Leaves currentState_ alone: called directly, it runs the enter actions without making the state
// current.
void FSM::EnterState(FSMState* state) { Dispatch(state, StateActionProcessor::Enter()); }

void FSM::ExitState(FSMState* state) {
  // Made per exit, on the stack: nothing is allocated.
  const StateActionProcessor exit(&FSMAction::OnExit);
  Dispatch(state, exit);
}

void FSM::Update() {
  if (currentState_) Dispatch(currentState_, StateActionProcessor::Update());
}
void FSM::LateUpdate() {
  if (currentState_) Dispatch(currentState_, StateActionProcessor::LateUpdate());
}
void FSM::FixedUpdate() {
  if (currentState_) Dispatch(currentState_, StateActionProcessor::FixedUpdate());
}

void FSM::SendEvent(int eventId) {
  if (!currentState_) {
    engine::Log::Warning("FSM " + name_ + " has no current state for event " + std::to_string(eventId));
    return;
  }
  if (FSMState* next = ResolveTransition(eventId)) {
    ChangeToState(next);
    return;
  }
  engine::Log::Warning("The current state " + std::to_string(currentState_->GetId()) + " of FSM " + name_ + " has no transition for event " +
                       std::to_string(eventId));
}

int FSM::GetCurrentState() const { return currentState_ ? currentState_->GetId() : -1; }

FSMState* FSM::ResolveTransition(int eventId) const { return currentState_ ? currentState_->GetTransition(eventId) : nullptr; }

void FSM::Dispatch(FSMState* state, const StateActionProcessor& processor) {
  const auto& actions = state->GetActions();
  if (actions.empty()) return;
  // A nested change made by an action has already run its own exit and enter when control returns
  // here, so the rest of this phase is dropped.
  FSMState* remembered = currentState_;
  for (size_t i = 0; i < actions.size(); ++i) {
    if (currentState_ != remembered) return;
    processor(*actions[i]);
  }
}

}  // namespace Common::FSM
