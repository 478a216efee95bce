/*
 * Checks a state machine by the exact order in which it runs the hooks of a state's actions. Tests
 * build states on the fixture's machine, attach recording actions that all append to one shared
 * list, drive the machine, then compare the list, the current state or the captured log with what
 * is expected. Where only later steps matter, the list is cleared after the start so that the
 * enter records drop out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/kit/fsm/FSM.h"
#include "game/kit/fsm/FSMAction.h"
#include "game/kit/fsm/FSMState.h"

using namespace Common::FSM;
using engine::Log;
using engine::LogLevel;

namespace {

// Appends "name.phase" to a shared list and runs an optional hook per phase.
class RecAction : public FSMAction {
 public:
  // The list is held by reference, so it must outlive the action.
  RecAction(FSMState* owner, std::string name, std::vector<std::string>& calls) : FSMAction(owner), name_(std::move(name)), calls_(calls) {}
  std::function<void()> onEnter, onUpdate, onExit;

  void OnEnter() override { Record("enter", onEnter); }
  void OnUpdate() override { Record("update", onUpdate); }
  void OnLateUpdate() override { Record("late", {}); }
  void OnFixedUpdate() override { Record("fixed", {}); }
  void OnExit() override { Record("exit", onExit); }

 private:
  // The record is written before the hook runs. A hook that changes state therefore leaves its own
  // "a2.enter" ahead of the "a1.exit" it causes.
  void Record(const char* phase, const std::function<void()>& hook) {
    calls_.push_back(name_ + "." + phase);
    if (hook) hook();
  }
  std::string name_;
  std::vector<std::string>& calls_;
};

class FSMTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the capture already exists when the log is
  // switched off; the tests expect entries to reach it all the same.
  FSMTest() { Log::SetEnabled(false); }
  // Level and full text must both match, but one such entry anywhere is enough: neither count nor
  // order is checked.
  bool Logged(LogLevel level, const std::string& text) const {
    const auto& e = log.entries();
    return std::any_of(e.begin(), e.end(), [&](const Log::Entry& x) { return x.level == level && x.text == text; });
  }
  // Creates an action without adding it to a state. The returned reference stays valid when the
  // vector grows, since only the owning pointers move.
  RecAction& Make(FSMState* owner, const std::string& name) {
    actions.push_back(std::make_unique<RecAction>(owner, name, calls));
    return *actions.back();
  }
  RecAction& Add(FSMState* state, const std::string& name) {
    RecAction& a = Make(state, name);
    state->AddAction(&a);
    return a;
  }

  Log::Capture log;
  FSM fsm{"game"};
  std::vector<std::string> calls;
  // Declared after calls, so the actions are destroyed before the list they refer to.
  std::vector<std::unique_ptr<RecAction>> actions;
};

using Calls = std::vector<std::string>;

TEST_F(FSMTest, DuplicateStateIdIsRefusedAndTheFirstKept) {
  FSMState* first = fsm.AddState(2);
  ASSERT_NE(first, nullptr);
  Add(first, "a");
  EXPECT_EQ(fsm.AddState(2), nullptr);
  EXPECT_TRUE(Logged(LogLevel::Warning, "The FSM already contains: 2"));
  fsm.Start(2);
  EXPECT_EQ(fsm.CurrentState(), first);
  EXPECT_EQ(calls, (Calls{"a.enter"}));
}

TEST_F(FSMTest, StartWithUnknownIdWarnsAndStaysWithoutState) {
  fsm.AddState(0);
  fsm.Start(7);
  EXPECT_TRUE(Logged(LogLevel::Warning, "The FSM doesn't contain: 7"));
  EXPECT_EQ(fsm.CurrentState(), nullptr);
  // With no current state the reported id is -1.
  EXPECT_EQ(fsm.GetCurrentState(), -1);
}

TEST_F(FSMTest, PhasesBeforeAnyStateDoNothing) {
  Add(fsm.AddState(0), "a");
  fsm.Update();
  fsm.LateUpdate();
  fsm.FixedUpdate();
  EXPECT_TRUE(calls.empty());
  // Running a phase without a state is silent, unlike sending an event, which warns.
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(FSMTest, EachPhaseReachesItsHookInInsertionOrder) {
  FSMState* s = fsm.AddState(3);
  Add(s, "a");
  Add(s, "b");
  fsm.Start(3);
  fsm.Update();
  fsm.LateUpdate();
  fsm.FixedUpdate();
  EXPECT_EQ(calls, (Calls{"a.enter", "b.enter", "a.update", "b.update", "a.late", "b.late", "a.fixed", "b.fixed"}));
  EXPECT_EQ(fsm.GetCurrentState(), 3);
}

TEST_F(FSMTest, StateChangeInsideEnterEndsTheOldDispatch) {
  FSMState* a = fsm.AddState(0);
  FSMState* b = fsm.AddState(1);
  a->AddTransition(10, b);
  Add(a, "a1");
  // The event is sent while state 0 is still being entered, with a3 yet to come.
  Add(a, "a2").onEnter = [&] { fsm.SendEvent(10); };
  Add(a, "a3");
  Add(b, "b1");
  fsm.Start(0);
  // a3 is exited with the rest of its state but never entered; b is entered once.
  EXPECT_EQ(calls, (Calls{"a1.enter", "a2.enter", "a1.exit", "a2.exit", "a3.exit", "b1.enter"}));
  EXPECT_EQ(fsm.GetCurrentState(), 1);
}

TEST_F(FSMTest, SendEventFromUpdateSkipsTheRemainingUpdates) {
  FSMState* a = fsm.AddState(0);
  FSMState* b = fsm.AddState(1);
  a->AddTransition(10, b);
  Add(a, "a1").onUpdate = [&] { a->SendEvent(10); };
  Add(a, "a2");
  Add(b, "b1");
  fsm.Start(0);
  calls.clear();
  fsm.Update();
  // a2 is exited without its update, and b1 is only entered here; its first update comes with the
  // next call.
  EXPECT_EQ(calls, (Calls{"a1.update", "a1.exit", "a2.exit", "b1.enter"}));
  calls.clear();
  fsm.Update();
  EXPECT_EQ(calls, (Calls{"b1.update"}));
}

TEST_F(FSMTest, ChangingToTheCurrentStateExitsAndReenters) {
  FSMState* s = fsm.AddState(0);
  Add(s, "a");
  Add(s, "b");
  fsm.ChangeToState(s);
  calls.clear();
  fsm.ChangeToState(s);
  EXPECT_EQ(calls, (Calls{"a.exit", "b.exit", "a.enter", "b.enter"}));
}

TEST_F(FSMTest, UnmappedEventWarnsWithStateAndMachine) {
  FSMState* s = fsm.AddState(4);
  fsm.Start(4);
  fsm.SendEvent(5);
  EXPECT_TRUE(Logged(LogLevel::Warning, "The current state 4 of FSM game has no transition for event 5"));
  EXPECT_EQ(fsm.CurrentState(), s);
}

TEST_F(FSMTest, DuplicateTransitionKeepsTheFirstMapping) {
  FSMState* a = fsm.AddState(0);
  FSMState* b = fsm.AddState(1);
  FSMState* c = fsm.AddState(2);
  a->AddTransition(1, b);
  a->AddTransition(1, c);
  EXPECT_TRUE(Logged(LogLevel::Error, "state 0 already contains transition for 1"));
  EXPECT_EQ(a->GetTransition(1), b);
  EXPECT_EQ(a->GetTransition(2), nullptr);
}

TEST_F(FSMTest, ForeignActionIsAddedWithWarningAndDuplicateRefused) {
  FSMState* a = fsm.AddState(0);
  FSMState* b = fsm.AddState(1);
  // Owned by b but added to a. The mismatch only warns, and a still runs the action's phases.
  RecAction& foreign = Make(b, "f");
  a->AddAction(&foreign);
  EXPECT_TRUE(Logged(LogLevel::Warning, "This state doesn't own " + foreign.ToString()));
  EXPECT_NE(foreign.ToString().find("RecAction"), std::string::npos);
  a->AddAction(&foreign);
  EXPECT_TRUE(Logged(LogLevel::Warning, "This state already contains " + foreign.ToString()));
  EXPECT_EQ(a->GetActions().size(), 1u);
  fsm.Start(0);
  fsm.Update();
  EXPECT_EQ(calls, (Calls{"f.enter", "f.update"}));
}

TEST_F(FSMTest, ActionsAddedOrRemovedDuringDispatch) {
  FSMState* s = fsm.AddState(0);
  RecAction& late = Make(s, "late");
  RecAction& a = Add(s, "a");
  a.onUpdate = [&] {
    // At size 1 only "a" is present, so "late" is added once and later updates don't try again.
    if (s->GetActions().size() == 1) s->AddAction(&late);
  };
  fsm.Start(0);
  calls.clear();
  fsm.Update();  // appended during its own phase: reached in the same frame
  EXPECT_EQ(calls, (Calls{"a.update", "late.update"}));

  // A removal shifts the indices: the action after the removed one waits a frame.
  Add(s, "c");
  // The list is now a, late, c. Removing a at index 0 moves late to 0 and c to 1; the pass goes on
  // at index 1, so c runs and late is skipped until the next update. The fixture still owns a, so
  // its hook can finish after the removal.
  a.onUpdate = [&] { EXPECT_TRUE(s->RemoveAction(&a)); };
  calls.clear();
  fsm.Update();
  EXPECT_EQ(calls, (Calls{"a.update", "c.update"}));
  EXPECT_FALSE(s->RemoveAction(&a));
  calls.clear();
  fsm.Update();
  EXPECT_EQ(calls, (Calls{"late.update", "c.update"}));
}

TEST_F(FSMTest, StateOfAnotherMachineIsRefused) {
  FSM other("other");
  FSMState* foreign = other.AddState(0);
  fsm.AddState(0);
  // Both machines have a state with id 0, so the refusal can't rest on the id alone.
  fsm.ChangeToState(foreign);
  EXPECT_EQ(fsm.CurrentState(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  fsm.SendEvent(1);  // no current state: a warning, no crash
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

}  // namespace
