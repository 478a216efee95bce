/*
 * Names an action by its dynamic type, since typeid on the dereferenced object sees the derived
 * class.
 */
#include "game/flow/fsm/FSMAction.h"

#include "game/flow/TypeName.h"

namespace Common::FSM {

std::string FSMAction::ToString() const { return TypeNameOf(typeid(*this)); }

}  // namespace Common::FSM
