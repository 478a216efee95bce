/*
 * Checks how often, in what order and under which conditions clip events reach the MessageLog
 * beside the animator. Tests put events on a clip, wrap it with OneState, and raise the animator's
 * speed to push several passes into one 1/60 s frame. Receivers and enter hooks then disable,
 * redirect or destroy the animator in the middle of a step, which has to cut off the events still
 * due in that step.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"

using namespace engine;
using hdtest::AnimFixture;
using hdtest::Clip;

namespace {

struct LoopCase {
  const char* label;
  float clipLength;
  // A share of the clip, not seconds: in the 4 s case 0.5 means 2 s, which one second of play does
  // not reach.
  float eventTime;
  float animatorSpeed;
  int frames;
  // Passes played are frames / 60 * speed / clip length. At speed 150, five frames make 12.5
  // passes of a 1 s clip, and an event at 0.25 is crossed at 0.25, 1.25 and so on up to 12.25,
  // which is 13 times.
  int expected;
};

// One layer with one state. The controller is returned unattached, so a test can add states or
// behaviours before Make.
std::shared_ptr<AnimatorController> OneState(std::shared_ptr<const AnimationClip> clip, bool loop = true) {
  auto c = std::make_shared<AnimatorController>("events");
  c->AddLayer("Base").AddState("Attack", std::move(clip)).loop = loop;
  return c;
}

}  // namespace

using AnimatorEvents = AnimFixture;

TEST_F(AnimatorEvents, FireOncePerLoopPassAlsoWhenAStepCrossesSeveral) {
  const LoopCase cases[] = {
      {"mid-clip event, 2.83 s", 1.0f, 0.5f, 1.0f, 170, 3},
      {"event at start fires on entry and each loop", 1.0f, 0.0f, 1.0f, 170, 3},
      {"event at end fires as each pass ends", 1.0f, 1.0f, 1.0f, 170, 2},
      {"short clip loops six times", 0.5f, 0.5f, 1.0f, 170, 6},
      {"2.5 passes per frame", 1.0f, 0.25f, 150.0f, 5, 13},
      {"slower than one pass", 4.0f, 0.5f, 1.0f, 60, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A new engine per case drops the previous objects, so go, anim and receiver are stale until
    // Make sets them again.
    world = std::make_unique<Engine>(1);
    auto clip = Clip(c.clipLength);
    clip->AddEvent(c.eventTime, "OnAttackFrame");
    Make(OneState(clip));
    anim->speed = c.animatorSpeed;
    Step(c.frames);
    EXPECT_EQ(receiver->Count("OnAttackFrame"), c.expected);
  }
}

TEST_F(AnimatorEvents, EventsOfOnePassComeInTimeOrder) {
  auto clip = Clip(1.0f);
  // Added out of order on purpose; the clip or the animator has to sort them.
  clip->AddEvent(0.6f, "B").AddEvent(0.2f, "A");
  Make(OneState(clip));
  anim->speed = 120.0f;  // two passes in one frame
  Step();
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"A", "B", "A", "B"}));
}

TEST_F(AnimatorEvents, OneShotFiresOnceAndHoldsItsEnd) {
  auto clip = Clip(1.0f);
  clip->AddEvent(0.5f, "OnShootFrame");
  Make(OneState(clip, false));
  StepSeconds(3.0);
  EXPECT_EQ(receiver->Count("OnShootFrame"), 1);
  // Normalised time runs on past 1 for a state that does not loop, to about 3 here, yet passing
  // 1.5 and 2.5 fires nothing more.
  EXPECT_GT(anim->GetCurrentStateInfo(0).normalizedTime, 2.9f);
}

TEST_F(AnimatorEvents, DisabledOrInactiveAnimatorNeitherMovesNorFires) {
  for (bool viaObject : {false, true}) {
    SCOPED_TRACE(viaObject ? "object deactivated" : "animator disabled");
    world = std::make_unique<Engine>(1);
    auto clip = Clip(1.0f);
    clip->AddEvent(0.5f, "OnAttackFrame");
    Make(OneState(clip));
    StepSeconds(0.25);
    // About 0.25, before the event at 0.5, so the event is still due when the animator is switched
    // off.
    const float before = anim->GetCurrentStateInfo(0).normalizedTime;
    if (viaObject) go->SetActive(false);
    else anim->SetEnabled(false);
    StepSeconds(2.0);
    EXPECT_EQ(receiver->Count("OnAttackFrame"), 0);
    EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo(0).normalizedTime, before);
    anim->Advance(5.0f);  // driving it by hand is refused too
    EXPECT_EQ(receiver->Count("OnAttackFrame"), 0);

    if (viaObject) go->SetActive(true);
    else anim->SetEnabled(true);
    // Play resumes at 0.25 and ends near 0.75, crossing 0.5 once. The two seconds spent switched
    // off are not made up.
    StepSeconds(0.5);
    EXPECT_EQ(receiver->Count("OnAttackFrame"), 1);
  }
}

TEST_F(AnimatorEvents, ReceiverThatDisablesTheAnimatorStopsTheRestOfTheStep) {
  auto clip = Clip(1.0f);
  clip->AddEvent(0.5f, "OnAttackFrame");
  Make(OneState(clip));
  anim->speed = 300.0f;  // five passes in one frame
  receiver->onMessage = [this](std::string_view) { anim->SetEnabled(false); };
  Step();
  // Five events were due in this frame, so the enabled flag has to be looked at again after each
  // delivery, not only at the start of the step.
  EXPECT_EQ(receiver->Count("OnAttackFrame"), 1);
}

TEST_F(AnimatorEvents, ReceiverMayDestroyTheObjectOrSwitchState) {
  auto clip = Clip(1.0f);
  clip->AddEvent(0.3f, "Hit").AddEvent(0.6f, "Late");
  auto controller = OneState(clip);
  controller->layers[0].AddState("Other");
  Make(controller);
  receiver->onMessage = [this](std::string_view m) {
    if (m == "Hit") anim->Play("Other");
  };
  // One whole pass per frame, so "Hit" and "Late" fall due in the same step; the Play made by the
  // first drops the second.
  anim->speed = 60.0f;
  Step();
  EXPECT_EQ(receiver->calls, std::vector<std::string>{"Hit"});
  EXPECT_TRUE(InState("Other"));

  Make(OneState(clip));
  // A reference that can report the object's death, since go itself dangles once the receiver has
  // destroyed it.
  Ref<GameObject> victim(go);
  receiver->onMessage = [this, victim](std::string_view) {
    if (GameObject* g = victim.Get()) world->DestroyImmediate(g);
  };
  // Half a second at normal speed, enough to pass the event at 0.3; the animator is destroyed from
  // inside its own event delivery.
  Step(30);
  EXPECT_FALSE(victim.IsAlive());
}

TEST_F(AnimatorEvents, LayerAtZeroWeightFiresNoEvents) {
  auto attack = Clip(0.5f);
  attack->AddEvent(0.5f, "OnAttackFrame");
  auto c = std::make_shared<AnimatorController>("layers");
  c->AddLayer("Base").AddState("Run");
  c->AddLayer("Attack", 0.0f).AddState("Attack", attack);
  Make(c);
  StepSeconds(1.1);
  EXPECT_EQ(receiver->Count("OnAttackFrame"), 0);
  // A weight below one half is enough: events need a layer weight above zero, not a dominant one.
  // One second is two full passes of the 0.5 s clip, hence two events.
  anim->SetLayerWeight(1, 0.49f);
  StepSeconds(1.0);
  EXPECT_EQ(receiver->Count("OnAttackFrame"), 2);
}

TEST_F(AnimatorEvents, EnterHookThatDisablesTheAnimatorSuppressesTheEvents) {
  struct DisableOnEnter : StateMachineBehaviour {
    void OnStateEnter(Animator& a, int) override { a.SetEnabled(false); }
  };
  auto clip = Clip(1.0f);
  // An event at 0 is due on the entry frame itself, so this passes only if the enter hook runs
  // first and its disabling is noticed before events are sent.
  clip->AddEvent(0.0f, "OnAttackFrame");
  auto c = OneState(clip);
  c->layers[0].states[0].AddBehaviour<DisableOnEnter>();
  Make(c);
  Step(3);
  EXPECT_EQ(receiver->Count("OnAttackFrame"), 0);
  EXPECT_FALSE(anim->enabled());
}
