#pragma once
// One state of a machine: its ordered actions and its event → destination map.
// The machine owns its states; a state does not own its actions.
#include <map>
#include <vector>

namespace Common::FSM {

class FSM;
class FSMAction;

class FSMState {
 public:
  FSMState(int id, FSM* owner) : id_(id), owner_(owner) {}
  FSMState(const FSMState&) = delete;
  FSMState& operator=(const FSMState&) = delete;

  // Maps `eventId` to `destination` (a state of the same machine). A second mapping for
  // the same event logs an error and keeps the first.
  void AddTransition(int eventId, FSMState* destination);
  // The destination for `eventId`, or null.
  FSMState* GetTransition(int eventId) const;

  // Appends the action (dispatch follows insertion order). The same action twice is refused
  // with a warning; an action made for another state is added with a warning.
  void AddAction(FSMAction* action);
  // Removes the first occurrence; true when one was removed.
  bool RemoveAction(FSMAction* action);
  const std::vector<FSMAction*>& GetActions() const { return actions_; }

  // Forwards to the owning machine.
  void SendEvent(int eventId);
  int GetId() const { return id_; }
  FSM* GetOwner() const { return owner_; }

 private:
  int id_ = 0;
  FSM* owner_ = nullptr;
  std::map<int, FSMState*> transitionMap_;
  std::vector<FSMAction*> actions_;
};

}  // namespace Common::FSM
