#pragma once
// A small finite-state machine: states keyed by int ids, each with ordered actions that get
// enter / update / late update / fixed update / exit calls while their state is current.
// Ids and events are plain ints chosen by the user; problems go to the engine log only.
//
// Dispatch over a state's actions re-reads the count after every call (actions appended
// during dispatch are reached) and stops as soon as the current state changes, so a
// SendEvent from an action ends the old state's phase at once. An action's OnExit must not
// change state: the outer change would overwrite it without exiting it.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Common::FSM {

class FSMAction;
class FSMState;

class FSM {
 public:
  // Applies one phase to one action. The four per-frame/enter processors are shared by every
  // machine of the process and made on first use; dispatch allocates nothing.
  class StateActionProcessor {
   public:
    using Call = void (FSMAction::*)();
    constexpr explicit StateActionProcessor(Call call) : call_(call) {}
    void operator()(FSMAction& action) const { (action.*call_)(); }

    static const StateActionProcessor& Enter();
    static const StateActionProcessor& Update();
    static const StateActionProcessor& LateUpdate();
    static const StateActionProcessor& FixedUpdate();

   private:
    Call call_;
  };

  explicit FSM(std::string_view name);
  virtual ~FSM();
  FSM(const FSM&) = delete;
  FSM& operator=(const FSM&) = delete;

  const std::string& Name() const { return name_; }

  // A new state owned by this machine, or null (with a warning) when the id is taken.
  FSMState* AddState(int id);
  // Changes to the state with this id; an unknown id logs a warning and changes nothing.
  void Start(int stateId);
  // Exits the current state (if any), makes `state` current and enters it. Changing to the
  // current state exits and re-enters it. `state` must belong to this machine.
  void ChangeToState(FSMState* state);
  void EnterState(FSMState* state);

  // The current state's phase; nothing before the first state change.
  void Update();
  void LateUpdate();
  void FixedUpdate();

  // Follows the current state's transition for `eventId`; an unmapped event logs a warning.
  void SendEvent(int eventId);
  // The current state's id; -1 before the first state change.
  int GetCurrentState() const;
  FSMState* CurrentState() const { return currentState_; }

 private:
  void ExitState(FSMState* state);
  FSMState* ResolveTransition(int eventId) const;
  void Dispatch(FSMState* state, const StateActionProcessor& processor);

  std::string name_;
  FSMState* currentState_ = nullptr;
  std::map<int, std::unique_ptr<FSMState>> stateMap_;
};

}  // namespace Common::FSM
