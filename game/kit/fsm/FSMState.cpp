/*
 * Keeps a state's transitions and its ordered list of borrowed action pointers, which the machine
 * reads while dispatching; events sent to the state go up to that machine.
 */
#include "game/kit/fsm/FSMState.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/kit/fsm/FSM.h"
#include "game/kit/fsm/FSMAction.h"

namespace Common::FSM {

void FSMState::AddTransition(int eventId, FSMState* destination) {
  if (transitionMap_.count(eventId)) {
    engine::Log::Error("state " + std::to_string(id_) + " already contains transition for " + std::to_string(eventId));
    return;
  }
  transitionMap_.emplace(eventId, destination);
}

FSMState* FSMState::GetTransition(int eventId) const {
  auto it = transitionMap_.find(eventId);
  return it == transitionMap_.end() ? nullptr : it->second;
}

void FSMState::AddAction(FSMAction* action) {
  // Null is dropped silently, so dispatch can dereference each entry without a check.
  if (!action) return;
  if (std::find(actions_.begin(), actions_.end(), action) != actions_.end()) {
    engine::Log::Warning("This state already contains " + action->ToString());
    return;
  }
  // Only a warning: the action joins the list, and its GetOwner() still names the other state.
  if (action->GetOwner() != this) engine::Log::Warning("This state doesn't own " + action->ToString());
  actions_.push_back(action);
}

bool FSMState::RemoveAction(FSMAction* action) {
  auto it = std::find(actions_.begin(), actions_.end(), action);
  if (it == actions_.end()) return false;
  // Erasing in place keeps the remaining actions in their order.
  actions_.erase(it);
  return true;
}

void FSMState::SendEvent(int eventId) {
  if (owner_) owner_->SendEvent(eventId);
}

}  // namespace Common::FSM
