/*
 * Checks how fast a state's time advances and where the animator system sits in the frame. The
 * first test compares normalised time after 60 frames of 1/60 s with a table of speed settings.
 * The second uses a behaviour that writes in Update and reads in LateUpdate to prove the order,
 * then follows scaled and unscaled time and the system's count of animators.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"

using namespace engine;
using hdtest::AnimFixture;
using hdtest::Clip;
using CM = AnimatorConditionMode;

using AnimatorPlayback = AnimFixture;

TEST_F(AnimatorPlayback, SpeedComesFromStateParameterAndAnimator) {
  struct Case {
    const char* label;
    float stateSpeed;
    bool useParam;
    float param;
    float offset;
    float animatorSpeed;
    float expected;  // normalised time after one second
  };
  // Effective speed is state speed * (parameter + offset) * animator speed, and not below zero. In
  // the last row 2 * (1.5 + 0) * 0.5 gives 1.5; with parameter -3 the product is negative and time
  // stands still.
  const Case cases[] = {
      {"plain", 1, false, 0, 0, 1, 1},
      {"state speed", 2, false, 0, 0, 1, 2},
      {"parameter multiplies", 1, true, 2, 0, 1, 2},
      {"zero parameter freezes", 1, true, 0, 0, 1, 0},
      {"offset 1 and parameter 0", 1, true, 0, 1, 1, 1},
      {"offset 1 and parameter 1 doubles", 1, true, 1, 1, 1, 2},
      {"negative counts as stopped", 1, true, -3, 0, 1, 0},
      {"animator speed", 1, false, 0, 0, 0.5f, 0.5f},
      {"all together", 2, true, 1.5f, 0, 0.5f, 1.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    world = std::make_unique<Engine>(1);
    auto ctl = std::make_shared<AnimatorController>("speed");
    ctl->AddFloat("speedAttack");
    auto& s = ctl->AddLayer("Base").AddState("Attack", Clip(0.5f));
    s.speed = c.stateSpeed;
    if (c.useParam) s.speedParameter = "speedAttack";
    s.speedParameterOffset = c.offset;
    Make(ctl);
    anim->speed = c.animatorSpeed;
    anim->SetFloat("speedAttack", c.param);
    Step(60);
    // A 0.5 s clip makes two passes per second at speed 1, hence the factor 2: an expected 1.5
    // becomes a normalised time of 3.
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 2.0f * c.expected, 1e-3f);  // clip is 0.5 s
  }
}

TEST_F(AnimatorPlayback, SystemRunsAfterUpdateAndHonoursUpdateMode) {
  struct SetsBoolInUpdate : Behaviour {
    Animator* a = nullptr;
    bool sawB = false;
    void Update() override { a->SetBool("go", true); }
    void LateUpdate() override { sawB = a->GetCurrentStateInfo(0).IsName("B"); }
  };
  auto ctl = std::make_shared<AnimatorController>("order");
  ctl->AddBool("go");
  auto& base = ctl->AddLayer("Base");
  base.AddState("A", Clip(1.0f)).AddTransition("B").AddCondition(CM::If, "go");
  base.AddState("B", Clip(1.0f));
  Make(ctl);
  auto* driver = go->AddComponent<SetsBoolInUpdate>();
  // Has to be set before the first Step, because Update uses the pointer unchecked.
  driver->a = anim;
  Step();
  EXPECT_TRUE(driver->sawB);  // same frame: Update, then animators, then LateUpdate

  auto& sys = world->GetSystem<AnimatorSystem>();
  EXPECT_EQ(sys.order(), 20);
  EXPECT_EQ(sys.animatorCount(), 1u);

  // Scaled time stops, so the default update mode must hold still; after the switch to unscaled
  // time the same 30 frames add 0.5 s, half a pass of the 1 s clip.
  world->time().timeScale = 0.0f;
  const float before = anim->GetCurrentStateInfo(0).normalizedTime;
  Step(30);
  EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo(0).normalizedTime, before);
  anim->updateMode = AnimatorUpdateMode::UnscaledTime;
  Step(30);
  EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, before + 0.5f, 1e-3f);

  anim->SetEnabled(false);
  EXPECT_EQ(sys.animatorCount(), 0u);
  // Enabled again first, so that the final count of 0 is the work of the destruction and not of
  // the earlier disable.
  anim->SetEnabled(true);
  world->Destroy(go);
  Step();
  EXPECT_EQ(sys.animatorCount(), 0u);
}
