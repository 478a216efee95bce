/*
 * Exercises state behaviours through an animator's life: when their hooks run, who owns the
 * instances, and what a controller swap keeps or resets. Tests build a controller in code, attach
 * it with Make, advance frames of 1/60 s with Step or StepSeconds, then read the shared journal,
 * parameters or pose. DelayedPick and PickerController form a self-feeding cycle, in which
 * entering a state starts a timed routine whose trigger re-enters that state. Controllers have to
 * be filled in before Make, except where a test is about late changes.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"

using namespace engine;
using hdtest::AnimFixture;
using hdtest::Clip;
using hdtest::HookRecorder;
using CM = AnimatorConditionMode;

namespace {

// On entering its state, waits a share of the state's length in real time, then draws an
// integer and fires a trigger, unless told to stop (the shape of a random-variant picker).
class DelayedPick : public StateMachineBehaviour {
 public:
  float share = 0.5f;
  // Read once, after the wait. Setting it does not cancel the routine; it only makes the routine
  // end without a pick when it wakes.
  bool shouldStop = false;
  int picks = 0;
  // The flag is cleared before the routine starts, so an earlier stop does not silence the new
  // entry. With the 1 s clip and a share of 0.5 the wait is 0.5 s.
  void OnStateEnter(Animator& animator, int) override {
    shouldStop = false;
    animator.StartCoroutine(Pick(animator, state().length() * share));
  }
  void OnStateMachineExit(Animator&, int) override { shouldStop = true; }
  void OnDisable() override { shouldStop = true; }
  void OnEnable() override { shouldStop = false; }

 private:
  // The routine uses this instance and the animator after its wait, so both have to outlive it,
  // even across a controller swap. The upper bound of Range is exclusive, so the draw is 1, 2 or
  // 3. The integer is written before the trigger and is therefore in place when the transition
  // fires.
  Routine Pick(Animator& animator, float seconds) {
    co_await WaitRealtime(seconds);
    if (shouldStop) co_return;
    ++picks;
    animator.SetInteger("variant", animator.engine().random().Range(1, 4));
    animator.SetTrigger("next");
  }
};

std::shared_ptr<AnimatorController> PickerController() {
  auto ctl = std::make_shared<AnimatorController>("picker");
  ctl->AddInt("variant").AddTrigger("next");
  auto& base = ctl->AddLayer("Base");
  auto& idle = base.AddState("Idle", Clip(1.0f));
  idle.AddBehaviour<DelayedPick>();
  // A transition from Idle to itself: taking it runs OnStateEnter again, which schedules the next
  // pick and keeps the cycle going.
  idle.AddTransition("Idle").AddCondition(CM::If, "next");
  return ctl;
}

}  // namespace

using AnimatorBehaviours = AnimFixture;

TEST_F(AnimatorBehaviours, HooksFollowStatesEnablingAndControllerSwaps) {
  auto journal = std::make_shared<std::vector<std::string>>();
  // Points every recorder configured with it at one journal, so the order of hooks across states
  // and layers can be compared. The capture is by value and shares ownership of the journal.
  auto share = [journal](HookRecorder& r) { r.journal = journal; };
  auto ctl = std::make_shared<AnimatorController>("hooks");
  ctl->AddTrigger("go");
  auto& base = ctl->AddLayer("Base");
  base.AddState("A").AddBehaviour<HookRecorder>(share).AddTransition("B").AddCondition(CM::If, "go");
  base.AddState("B").AddBehaviour<HookRecorder>(share);
  ctl->AddLayer("Upper", 0.0f).AddState("U").AddBehaviour<HookRecorder>(share);
  Make(ctl);
  // Clears the journal after comparing, so each expectation covers only what happened since the
  // previous one.
  auto expectJournal = [&](std::vector<std::string> want) {
    EXPECT_EQ(*journal, want);
    journal->clear();
  };
  // Make alone enables the behaviours of all states, current or not; entering the default states
  // waits for the first Step.
  expectJournal({"enable A", "enable B", "enable U"});
  Step(3);
  // Upper has weight 0 and its state is entered all the same: weight does not gate the hooks.
  expectJournal({"enter A 0", "enter U 1"});
  // Three updates in three steps, so the frame that enters A updates it as well.
  EXPECT_EQ(anim->GetBehaviour<HookRecorder>()->updates, 3);
  anim->SetTrigger("go");
  Step();
  expectJournal({"exit A 0", "enter B 0"});

  // Toggling the animator reaches the instances of all states but adds no enter or exit, because
  // the current states are kept.
  anim->SetEnabled(false);
  anim->SetEnabled(true);
  expectJournal({"disable A", "disable B", "disable U", "enable A", "enable B", "enable U"});

  auto other = std::make_shared<AnimatorController>("other");
  other->AddLayer("Base").AddState("Z").AddBehaviour<HookRecorder>(share);
  // The old controller's current states get their machine exit while still enabled, then the old
  // instances are disabled and the new one enabled. Z is entered only by the following Step.
  anim->SetRuntimeAnimatorController(other);
  expectJournal({"smexit B 0", "smexit U 1", "disable A", "disable B", "disable U", "enable Z"});
  Step();
  world->Destroy(go);
  Step();
  // On destruction the disable comes before the machine exit, the reverse of the order in a swap.
  expectJournal({"enter Z 0", "disable Z", "smexit Z 0"});
}

TEST_F(AnimatorBehaviours, EachAnimatorHasItsOwnInstances) {
  auto ctl = PickerController();
  Animator* first = Make(ctl);
  // Make overwrites the fixture's anim, hence the two local pointers.
  Animator* second = Make(ctl);
  auto* a = first->GetBehaviour<DelayedPick>();
  auto* b = second->GetBehaviour<DelayedPick>();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->state().name, "Idle");
  // Compares addresses: behaviours are made per animator, but state() refers to the controller's
  // own state, not to a copy.
  EXPECT_EQ(&a->state(), &ctl->layers[0].states[0]);
}

TEST_F(AnimatorBehaviours, EnterHookMayScheduleRealTimeWorkThatDrivesParameters) {
  Make(PickerController());
  world->time().timeScale = 0.0f;  // real time still runs
  std::vector<int> seen;
  for (int frame = 0; frame < 200; ++frame) {
    Step();
    int v = anim->GetInteger("variant");
    // The variant is 0 until the first pick, so those frames are left out of the range check.
    if (v != 0) seen.push_back(v);
  }
  auto* pick = anim->GetBehaviour<DelayedPick>();
  // 200 frames are 3.33 s, room for six waits of 0.5 s; asking for five leaves slack for the
  // frames lost between wake and re-entry.
  EXPECT_GE(pick->picks, 5);  // about one every half second over 3.3 s
  for (int v : seen) {
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 3);
  }
}

TEST_F(AnimatorBehaviours, RetiredInstancesOutliveASwapAndStayQuiet) {
  Make(PickerController());
  // Ten frames are about 0.17 s, well short of the 0.5 s wait.
  Step(10);  // a pick is pending
  auto* pick = anim->GetBehaviour<DelayedPick>();
  auto plain = std::make_shared<AnimatorController>("plain");
  plain->AddLayer("Base").AddState("Stand");
  anim->SetRuntimeAnimatorController(plain);
  EXPECT_EQ(anim->GetBehaviour<DelayedPick>(), nullptr);
  StepSeconds(1.0);  // the pending routine wakes: its instance is alive and told to stop
  EXPECT_TRUE(pick->shouldStop);
  EXPECT_EQ(pick->picks, 0);
  // The plain controller has neither "variant" nor "next", so a pick made after the swap would
  // have logged warnings.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(AnimatorBehaviours, ControllerSwapStartsOverFromTheNewDefaults) {
  auto run = Clip(1.0f);
  run->Animate("Body", AnimatedProperty::LocalPosition, curves::Constant({0, 1, 0}));
  auto first = std::make_shared<AnimatorController>("first");
  first->AddBool("isRun").AddFloat("numType", 0.0f);
  first->AddLayer("Base").AddState("Run", run);
  first->AddLayer("Attack", 0.0f).AddState("Attack");
  auto second = std::make_shared<AnimatorController>("second");
  // The same two parameters in the opposite order, so values carried over by position instead of
  // being reset would show up.
  second->AddFloat("numType", 1.0f).AddBool("isRun");
  auto& base = second->AddLayer("Base");
  base.AddState("Idle");
  base.defaultState = "Idle";
  base.AddState("Walk", Clip(1.0f));
  second->AddLayer("Attack", 0.25f).AddState("Attack");

  Make(first);
  Transform* body = Child("Body", {0, 5, 0});
  anim->SetBool("isRun", true);
  anim->SetFloat("numType", 3.0f);
  anim->SetLayerWeight(1, 1.0f);
  StepSeconds(0.5);
  // Rest height 5 plus the clip's offset of 1.
  EXPECT_FLOAT_EQ(body->localPosition().y, 6.0f);

  anim->SetRuntimeAnimatorController(second);
  // Everything up to the next Step is checked without a frame in between: the swap itself resets
  // parameters, weights, state and pose.
  EXPECT_EQ(anim->runtimeAnimatorController(), second);
  EXPECT_FALSE(anim->GetBool("isRun"));
  EXPECT_FLOAT_EQ(anim->GetFloat("numType"), 1.0f);
  EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 0.25f);
  EXPECT_TRUE(InState("Idle"));
  EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo(0).normalizedTime, 0.0f);
  EXPECT_FLOAT_EQ(body->localPosition().y, 5.0f);  // back at rest
  anim->SetFloat("numType", 0.0f);  // the game sets variants right after a swap
  Step();
  EXPECT_FLOAT_EQ(anim->GetFloat("numType"), 0.0f);
  EXPECT_FLOAT_EQ(body->localPosition().y, 5.0f);

  anim->Play("Walk");
  StepSeconds(0.5);
  anim->SetRuntimeAnimatorController(second);  // the same one: nothing restarts
  EXPECT_TRUE(InState("Walk"));
  EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-3f);

  // Without a controller the animator still has to survive a Step, and its getters answer with an
  // invalid state and false.
  anim->SetRuntimeAnimatorController(nullptr);
  Step();
  EXPECT_FALSE(anim->GetCurrentStateInfo(0).valid);
  EXPECT_FALSE(anim->GetBool("isRun"));
}

TEST_F(AnimatorBehaviours, ControllerChangedAfterUseRestartsItsAnimators) {
  auto ctl = std::make_shared<AnimatorController>("grow");
  ctl->AddLayer("Base").AddState("A");
  Animator* first = Make(ctl);
  Step(2);
  // The controller is extended while the first animator is already playing it.
  ctl->AddTrigger("jump");
  ctl->layers[0].AddState("Jump");
  ctl->layers[0].AddAnyStateTransition("Jump").AddCondition(CM::If, "jump");
  Make(ctl);  // compiles the new structure
  // The first animator has not stepped since the change, yet it must know the new trigger and keep
  // it through its restart.
  first->SetTrigger("jump");
  Step();
  EXPECT_TRUE(first->GetCurrentStateInfo(0).IsName("Jump"));
}
