/*
 * Names an action by its run-time type, since typeid sees the derived class.
 */
#include "game/kit/fsm/FSMAction.h"

#include "game/kit/TypeName.h"

namespace Common::FSM {

std::string FSMAction::ToString() const { return TypeNameOf(typeid(*this)); }

}  // namespace Common::FSM
