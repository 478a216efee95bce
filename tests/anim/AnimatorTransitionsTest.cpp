/*
 * Checks when an animator leaves a state: parameter conditions, triggers, exit times, any-state
 * transitions and direct Play calls. Tests declare parameters, states and transitions on a
 * controller, attach it with Make, change parameters and step 1/60 s frames, because a parameter
 * write takes effect on the state only in the next step. Play is the exception and switches at
 * once. Faulty transitions or calls show up in the fixture's log and leave the current state
 * alone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AnimTestSupport.h"

using namespace engine;
using hdtest::AnimFixture;
using hdtest::Clip;
using PT = AnimatorControllerParameterType;
using CM = AnimatorConditionMode;

using AnimatorTransitions = AnimFixture;

TEST_F(AnimatorTransitions, ConditionsDecideEachTransition) {
  struct Case {
    const char* label;
    PT type;
    CM mode;
    float threshold;
    // Runs only after A has been seen to hold, so a move can be put down to this write.
    std::function<void(Animator&)> set;
    bool moves;
  };
  const Case cases[] = {
      {"bool If true", PT::Bool, CM::If, 0, [](Animator& a) { a.SetBool("p", true); }, true},
      {"bool If false", PT::Bool, CM::If, 0, [](Animator& a) { a.SetBool("p", false); }, false},
      {"bool IfNot false", PT::Bool, CM::IfNot, 0, [](Animator& a) { a.SetBool("p", false); }, true},
      {"float Greater above", PT::Float, CM::Greater, 0.5f, [](Animator& a) { a.SetFloat("p", 0.6f); }, true},
      {"float Greater equal", PT::Float, CM::Greater, 0.5f, [](Animator& a) { a.SetFloat("p", 0.5f); }, false},
      {"float Less below", PT::Float, CM::Less, -0.5f, [](Animator& a) { a.SetFloat("p", -0.6f); }, true},
      {"int Equals same", PT::Int, CM::Equals, 2, [](Animator& a) { a.SetInteger("p", 2); }, true},
      {"int Equals other", PT::Int, CM::Equals, 2, [](Animator& a) { a.SetInteger("p", 3); }, false},
      {"int NotEqual other", PT::Int, CM::NotEqual, 0, [](Animator& a) { a.SetInteger("p", 3); }, true},
      {"int Greater", PT::Int, CM::Greater, 1, [](Animator& a) { a.SetInteger("p", 2); }, true},
      {"int Less equal", PT::Int, CM::Less, 0, [](Animator& a) { a.SetInteger("p", 0); }, false},
      {"int Less below", PT::Int, CM::Less, 0, [](Animator& a) { a.SetInteger("p", -1); }, true},
      {"trigger set", PT::Trigger, CM::If, 0, [](Animator& a) { a.SetTrigger("p"); }, true},
      {"trigger reset", PT::Trigger, CM::If, 0, [](Animator& a) { a.SetTrigger("p"); a.ResetTrigger("p"); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    world = std::make_unique<Engine>(1);
    auto ctl = std::make_shared<AnimatorController>("cond");
    // The parameter must start at a value that fails its condition. Numbers start at 0, which
    // fails all the thresholds in the table, but a false bool would satisfy IfNot at once, so that
    // case starts as true.
    ctl->parameters.push_back({"p", c.type, 0.0f, 0, c.mode == CM::IfNot, 0});
    auto& base = ctl->AddLayer("Base");
    base.AddState("A").AddTransition("B").AddCondition(c.mode, "p", c.threshold);
    base.AddState("B");
    Make(ctl);
    Step(3);
    // Three idle frames prove that the starting value does not trigger the transition; otherwise a
    // later "B" would mean nothing.
    ASSERT_TRUE(InState("A"));
    c.set(*anim);
    // One frame has to be enough for the write to be seen and the state to change.
    Step();
    EXPECT_EQ(InState("B"), c.moves);
  }
  // The pairings of type and mode in the table are accepted as valid; a refused one would be
  // logged as an error.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(AnimatorTransitions, TriggerIsConsumedByTheTransitionThatUsesIt) {
  auto ctl = std::make_shared<AnimatorController>("trig");
  ctl->AddTrigger("Action").AddTrigger("unused");
  auto& base = ctl->AddLayer("Base");
  base.AddState("Idle");
  auto& act = base.AddState("Action", Clip(0.5f));
  act.loop = false;
  // No exit time or condition is given, so the state leaves by playing its clip to the end, 0.5 s
  // here.
  act.AddExitTransition("Idle");
  base.AddAnyStateTransition("Action").AddCondition(CM::If, "Action");
  Make(ctl);
  // The same trigger is set by hash now and by name further down; both must reach one parameter.
  const int hash = Animator::StringToHash("Action");

  anim->SetTrigger(hash);
  anim->SetTrigger("unused");
  Step();
  EXPECT_TRUE(InState("Action"));
  // GetBool on a trigger tells whether it is still pending; taking the transition has cleared it.
  EXPECT_FALSE(anim->GetBool(hash));
  EXPECT_TRUE(anim->GetBool("unused"));  // no transition tested it
  StepSeconds(0.6);
  EXPECT_TRUE(InState("Idle"));
  // A trigger left pending would send the any-state transition off again as soon as Idle is
  // reached.
  StepSeconds(0.6);
  EXPECT_TRUE(InState("Idle"));  // not fired again
  anim->SetTrigger("Action");
  Step();
  EXPECT_TRUE(InState("Action"));
}

TEST_F(AnimatorTransitions, ExitTimeOnALoopWaitsForThePassToCrossIt) {
  auto ctl = std::make_shared<AnimatorController>("exit");
  ctl->AddBool("go");
  auto& base = ctl->AddLayer("Base");
  // The exit time repeats on each pass of a loop: it is crossed at 0.5, 1.5, 2.5 and so on, and
  // the condition has to hold in the step that crosses it.
  base.AddState("Loop", Clip(1.0f)).AddExitTransition("Next", 0.5f).AddCondition(CM::If, "go");
  base.AddState("Next");
  Make(ctl);
  StepSeconds(0.7);
  anim->SetBool("go", true);  // the crossing at 0.5 has passed
  StepSeconds(0.7);           // t = 1.4
  // The condition has held since 0.7, but no crossing lies between 0.7 and 1.4. Comparing only the
  // position within the pass with 0.5 would have left too early.
  EXPECT_TRUE(InState("Loop"));
  StepSeconds(0.2);  // crosses 1.5
  EXPECT_TRUE(InState("Next"));
}

TEST_F(AnimatorTransitions, AnyStateReentersItsTargetOnlyWhenAllowed) {
  for (bool toSelf : {false, true}) {
    SCOPED_TRACE(toSelf ? "may re-enter" : "may not re-enter");
    world = std::make_unique<Engine>(1);
    auto ctl = std::make_shared<AnimatorController>("any");
    ctl->AddBool("dead");
    auto& base = ctl->AddLayer("Base");
    base.AddState("Run");
    base.AddState("Die").AddBehaviour<hdtest::HookRecorder>();
    base.AddAnyStateTransition("Die").AddCondition(CM::If, "dead").canTransitionToSelf = toSelf;
    Make(ctl);
    // A bool is not consumed as a trigger is, so the condition holds on every one of the ten
    // frames.
    anim->SetBool("dead", true);
    Step(10);
    auto* rec = anim->GetBehaviour<hdtest::HookRecorder>();
    int enters = 0;
    // Counts entries that start with "enter"; the recorder keeps its own journal here, which also
    // holds "enable" and "exit" lines.
    for (const auto& j : *rec->journal) enters += j.rfind("enter", 0) == 0;
    // Die is entered on the first frame. With re-entry allowed each later frame enters it again,
    // ten in all; without it the state is left running.
    EXPECT_EQ(enters, toSelf ? 10 : 1);
  }
}

TEST_F(AnimatorTransitions, BrokenTransitionsAreReportedAndNeverTaken) {
  auto ctl = std::make_shared<AnimatorController>("broken");
  ctl->AddFloat("speed");
  auto& base = ctl->AddLayer("Base");
  auto& a = base.AddState("A");
  // The target state does not exist, although the condition itself is valid and will hold later in
  // the test.
  a.AddTransition("Nowhere").AddCondition(CM::Greater, "speed", 0);
  a.AddTransition("B").AddCondition(CM::If, "speed");    // If on a float
  a.AddTransition("B").AddCondition(CM::If, "missing");  // unknown parameter
  a.AddTransition("B");                                  // neither conditions nor exit time
  base.AddState("B");
  Make(ctl);
  // Faults are reported while Make compiles the controller, one error for each transition, before
  // any frame runs.
  EXPECT_EQ(log.Count(LogLevel::Error), 4u);
  // Satisfies the first transition's condition, so staying in A shows that a missing target is
  // ignored, not followed.
  anim->SetFloat("speed", 1.0f);
  Step(5);
  EXPECT_TRUE(InState("A"));

  Make(ctl);  // a second animator on the same controller: not compiled or reported again
  EXPECT_EQ(log.Count(LogLevel::Error), 4u);
}

TEST_F(AnimatorTransitions, ParametersByNameAndByHash) {
  constexpr int kVictory = AnimatorStringToHash("Victory");
  // The hash can be computed at compile time, so game code may keep it as a constant; the next
  // lines check that the run-time version agrees and that case matters.
  static_assert(kVictory == AnimatorStringToHash("Victory"));
  EXPECT_EQ(Animator::StringToHash("Victory"), kVictory);
  EXPECT_NE(Animator::StringToHash("Victory"), Animator::StringToHash("victory"));

  auto ctl = std::make_shared<AnimatorController>("params");
  ctl->AddBool("isRun", true).AddFloat("speedAttack", 0.5f).AddInt("numIdle", 3).AddTrigger("Victory");
  ctl->AddLayer("Base").AddState("Idle");
  Make(ctl);
  EXPECT_TRUE(anim->GetBool("isRun"));
  EXPECT_FLOAT_EQ(anim->GetFloat("speedAttack"), 0.5f);
  // Name and hash are interchangeable in getters and setters, whichever was used to declare or
  // write the value.
  EXPECT_EQ(anim->GetInteger(Animator::StringToHash("numIdle")), 3);
  anim->SetFloat(Animator::StringToHash("speedAttack"), 2.0f);
  EXPECT_FLOAT_EQ(anim->GetFloat("speedAttack"), 2.0f);
  anim->SetTrigger(kVictory);
  EXPECT_TRUE(anim->GetBool("Victory"));
  EXPECT_TRUE(anim->HasParameter(kVictory));
  EXPECT_EQ(anim->parameterCount(), 4);

  // Unknown names and wrong types are warned about once and change nothing.
  for (int i = 0; i < 5; ++i) {
    // One name is unknown and the other is a bool written as a float. Ten calls in all give two
    // warnings, since the animator remembers which names it has reported.
    anim->SetBool("isWin", true);
    anim->SetFloat("isRun", 1.0f);
  }
  // Reading the unknown name gives false and adds no third warning, as the count below shows.
  EXPECT_FALSE(anim->GetBool("isWin"));
  EXPECT_TRUE(anim->GetBool("isRun"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);  // once per name: isWin, isRun as a float
  EXPECT_TRUE(log.Contains("isWin"));

  EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Idle"));
  // A state answers to its short name and to its name prefixed with the layer's.
  EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Base.Idle"));
  // A layer index out of range yields an invalid info instead of failing.
  EXPECT_FALSE(anim->GetCurrentStateInfo(3).valid);
}

TEST_F(AnimatorTransitions, PlayJumpsAtOnceAndKeepsTheTimeOfTheSameState) {
  auto ctl = std::make_shared<AnimatorController>("play");
  auto& base = ctl->AddLayer("Base");
  base.AddState("Idle", Clip(1.0f));
  base.AddState("Wave", Clip(1.0f));
  Make(ctl);
  StepSeconds(0.5);
  // Takes effect inside the call: state and time are checked before any Step.
  anim->Play("Wave");
  EXPECT_TRUE(InState("Wave"));
  EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo(0).normalizedTime, 0.0f);
  StepSeconds(0.25);
  // Playing the current state without a start time is not a restart, so the 0.25 already played
  // stays.
  anim->Play("Wave");
  EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.25f, 1e-3f);
  // An explicit start time is honoured even for the state that is already playing.
  anim->Play("Wave", 0, 0.75f);
  EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo(0).normalizedTime, 0.75f);
  // An unknown state name is only warned about, and the current state plays on.
  anim->Play("Nope");
  EXPECT_TRUE(InState("Wave"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Play"));
}
