/*
 * Checks the manager that advances tweens and the small handles through which callers steer them.
 * A tween reads its start through a getter, writes through a setter and reports through callbacks;
 * the tests watch the written value, the order of the callbacks and what the handle says about its
 * state. Stepping the world is what advances tweens, in frames of 1/60 s, so expected values
 * follow from counting frames. Many callbacks capture locals by reference, so those locals have to
 * outlive the stepping that can run them.
 */
#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TweenTest : public hdtest::EngineFixture {
 protected:
  TweenManager& tweens() { return world->GetSystem<TweenManager>(); }
  // A float tween on `value` with a 1 s linear run unless changed.
  Tween FloatTween(float end, float duration = 1.0f) {
    // Both lambdas go through `this` to the one `value` field, so two of these tweens alive at
    // once would overwrite each other.
    return tweens().To([this] { return value; }, [this](float v) { value = v; }, end, duration).SetEase(Ease::Linear);
  }
  float value = 0.0f;
  std::vector<std::string> calls;
};

TEST_F(TweenTest, FloatRunsAlongTheEaseAndLandsExactlyOnTheEnd) {
  value = 0.1f;
  Tween linear = FloatTween(0.3f, 1.0f);
  StepSeconds(0.5);
  EXPECT_NEAR(value, 0.2f, 1e-4f);
  EXPECT_TRUE(linear.IsPlaying());
  StepSeconds(0.5);
  EXPECT_EQ(value, 0.3f);  // not 0.1 + 0.2
  EXPECT_FALSE(linear.IsActive());

  // OutQuad when no ease is given: three quarters of the way at half time.
  value = 0.0f;
  tweens().To([this] { return value; }, [this](float v) { value = v; }, 8.0f, 1.0f);
  StepSeconds(0.5);
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, and 0.75 * 8 = 6.
  EXPECT_NEAR(value, 6.0f, 1e-3f);
}

TEST_F(TweenTest, CallbacksComeInOrderOnTheFinalFrame) {
  float seenOnComplete = -1.0f;
  Tween a = FloatTween(1.0f, 0.5f)
                .OnUpdate([&] { calls.push_back("a.update"); })
                .OnStepComplete([&] { calls.push_back("a.step"); })
                .OnComplete([&] {
                  calls.push_back("a.complete");
                  seenOnComplete = value;
                })
                .OnKill([&] { calls.push_back("a.kill"); });
  float other = 0.0f;
  tweens().To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.5f).OnComplete([&] { calls.push_back("b.complete"); });
  // Stops one frame before the end, so that the whole closing sequence falls into the single Step
  // below.
  StepSeconds(0.5 - 1.0 / 60);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.complete"), 0);
  EXPECT_EQ(calls.back(), "a.update");
  calls.clear();
  Step();
  // The first tween gets through all its callbacks, its kill included, before the second one, made
  // later, reports its completion in the same frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.update", "a.step", "a.complete", "a.kill", "b.complete"}));
  EXPECT_EQ(seenOnComplete, 1.0f);  // the final value is written before anyone hears of it
  calls.clear();
  Step(5);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(a.IsActive());
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
  struct Case {
    LoopType type;
    float atOneAndAHalf;  // loop length 1 s, linear 0 -> 1
    float atEnd;
  };
  // At 1.5 s the second loop is half done: Restart is at 0.5 again, Yoyo is at 0.5 on its way
  // back, and Incremental has added half a loop to the first, 1 + 0.5. At the end Yoyo is back at
  // its start and Incremental has gone twice the distance.
  for (Case c : {Case{LoopType::Restart, 0.5f, 1.0f}, Case{LoopType::Yoyo, 0.5f, 0.0f}, Case{LoopType::Incremental, 1.5f, 2.0f}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    value = 0.0f;
    int steps = 0, completes = 0;
    FloatTween(1.0f).SetLoops(2, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    StepSeconds(1.5);
    EXPECT_NEAR(value, c.atOneAndAHalf, 1e-3f);
    EXPECT_EQ(steps, 1);
    // Runs to 2.1 s, past the end at 2 s, so a step or completion reported twice would show in the
    // counts.
    StepSeconds(0.6);
    EXPECT_NEAR(value, c.atEnd, 1e-5f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
  }
  // A yoyo plays its ease backwards on the way back: OutQuad out, mirrored in.
  value = 0.0f;
  tweens().To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f).SetLoops(2, LoopType::Yoyo);
  StepSeconds(1.5);
  // Mirrored, the way back is at OutQuad(0.5) = 0.75. An ease started afresh for the return would
  // give 1 - 0.75 = 0.25.
  EXPECT_NEAR(value, 0.75f, 1e-3f);

  // Endless loops never complete.
  value = 0.0f;
  bool done = false;
  Tween endless = FloatTween(1.0f, 0.25f).SetLoops(-1).OnComplete([&] { done = true; });
  StepSeconds(10.0);
  EXPECT_TRUE(endless.IsPlaying());
  EXPECT_FALSE(done);
  // 10 s hold 40 loops of 0.25 s; one fewer is accepted, as summed frame times may fall just short
  // of the last boundary.
  EXPECT_GE(endless.CompletedLoops(), 39);
  EXPECT_EQ(endless.Duration(), -1.0f);
}

TEST_F(TweenTest, DelayWaitsThenTakesTheStartFromWhereTheTargetIsThen) {
  value = 0.0f;
  FloatTween(10.0f, 1.0f).SetDelay(0.5f);
  StepSeconds(0.25);
  EXPECT_EQ(value, 0.0f);
  value = 4.0f;  // someone else moves it during the delay
  StepSeconds(0.25 + 0.5);
  // One second has passed, half of it delay, so the run is at 4 + 6 * 0.5 = 7. One frame is worth
  // 6 / 60 = 0.1, and the tolerance lets the start slip by that much.
  EXPECT_NEAR(value, 7.0f, 0.11f);  // halfway from 4 to 10
  StepSeconds(0.6);
  EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, PauseRestartAndKill) {
  value = 0.0f;
  bool completed = false;
  Tween t = FloatTween(1.0f).OnComplete([&] { completed = true; });
  StepSeconds(0.25);
  t.Pause();
  float paused = value;
  StepSeconds(1.0);
  EXPECT_EQ(value, paused);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  StepSeconds(0.25);
  // 0.25 s before the pause and 0.25 s after it; the second spent paused does not count.
  EXPECT_NEAR(value, 0.5f, 1e-3f);

  t.Restart();
  EXPECT_EQ(value, 0.0f);  // back to the start at once
  StepSeconds(0.5);
  EXPECT_NEAR(value, 0.5f, 1e-3f);

  t.Kill();
  StepSeconds(1.0);
  EXPECT_NEAR(value, 0.5f, 1e-3f);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(t.IsActive());
  t.Play();  // a dead handle ignores calls
  t.SetEase(Ease::OutBack).Restart();
  StepSeconds(0.5);
  EXPECT_NEAR(value, 0.5f, 1e-3f);

  Tween u = FloatTween(3.0f, 2.0f).OnComplete([&] { completed = true; });
  StepSeconds(0.5);
  // `completed` is still false here, as checked above, so only this call can set it. With true the
  // tween jumps to its end value and reports completion, though only a quarter of its 2 s has run.
  u.Kill(true);
  EXPECT_EQ(value, 3.0f);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(u.IsActive());
}

TEST_F(TweenTest, KeptTweenCountsFromTheShownValueToTheNewOne) {
  int shown = 0;
  std::vector<int> written;
  int completes = 0;
  Tween counter = tweens()
                      .To([&] { return shown; }, [&](int v) { shown = v; }, 10, 0.7f)
                      .SetAutoKill(false)
                      .OnUpdate([&] { written.push_back(shown); })
                      .OnComplete([&] { ++completes; });
  StepSeconds(0.8);
  EXPECT_EQ(shown, 10);
  EXPECT_TRUE(counter.IsActive());
  EXPECT_TRUE(counter.IsComplete());
  EXPECT_FALSE(counter.IsPlaying());
  // The shown number is a whole one at every update and may repeat, but it must not count
  // backwards.
  for (size_t i = 1; i < written.size(); ++i) EXPECT_GE(written[i], written[i - 1]);

  counter.Play();  // a completed tween stays put until it is rewound or changed
  Step(5);
  EXPECT_EQ(shown, 10);

  written.clear();
  // Changing the values takes the tween out of its completed state, so Play runs it again, from 10
  // to 25, and OnComplete fires a second time.
  counter.ChangeStartValue(shown).ChangeEndValue(25).Play();
  Step();
  EXPECT_GT(shown, 10);
  EXPECT_LT(shown, 25);
  StepSeconds(0.7);
  EXPECT_EQ(shown, 25);
  EXPECT_EQ(completes, 2);
  EXPECT_GE(written.front(), 10);

  // snapStartValue re-reads the start from the target.
  shown = 100;
  // The target was set to 100 from outside, and the run now goes from 100 down to 50. From the old
  // start of 10 the first frame would still lie below 50.
  counter.ChangeEndValue(50, -1.0f, true).Play();
  Step();
  EXPECT_LT(shown, 100);
  EXPECT_GT(shown, 50);
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenSilently) {
  GameObject* go = world->CreateGameObject("target");
  Transform* t = go->transform();
  int setterCalls = 0;
  bool called = false;
  // OnKill sets the same flag as OnComplete: losing the target must not be reported as either.
  Tween viaTransform = DOMove(t, {5, 0, 0}, 1.0f).OnComplete([&] { called = true; }).OnKill([&] { called = true; });
  // The setter captures the transform raw: it must never run once the object is gone.
  Tween viaSetter = tweens()
                        .To(t, [t] { return t->localScale(); },
                            [t, &setterCalls](const Vector3& v) {
                              ++setterCalls;
                              t->SetLocalScale(v);
                            },
                            Vector3(2.0f), 1.0f)
                        .OnComplete([&] { called = true; });
  StepSeconds(0.25);
  EXPECT_GT(setterCalls, 0);
  world->Destroy(go);
  Step();
  // Taken after the step that carries out the destruction, so only setter calls made after it
  // would change the count.
  int before = setterCalls;
  StepSeconds(1.0);
  EXPECT_EQ(setterCalls, before);
  EXPECT_FALSE(called);
  EXPECT_FALSE(viaTransform.IsActive());
  EXPECT_FALSE(viaSetter.IsActive());
  viaSetter.Kill(true);  // completing a tween whose target is gone does nothing either
  EXPECT_FALSE(called);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
  float game = 0.0f, real = 0.0f;
  tweens().To([&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  tweens().To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  world->time().timeScale = 0.0f;
  StepSeconds(0.5);
  EXPECT_EQ(game, 0.0f);
  EXPECT_NEAR(real, 0.5f, 1e-3f);
  world->time().timeScale = 2.0f;
  StepSeconds(0.25);
  // Game time stood still for 0.5 s, then ran 0.25 s at double speed, which gives 0.5. The
  // unscaled tween sees 0.5 + 0.25 = 0.75 and ignores both settings.
  EXPECT_NEAR(game, 0.5f, 1e-3f);
  EXPECT_NEAR(real, 0.75f, 1e-3f);
}

TEST_F(TweenTest, ChainedTweenStartsNextFrameFromWhereTheFirstEnded) {
  GameObject* go = world->CreateGameObject("label");
  Transform* t = go->transform();
  Tween second;
  DOScale(t, 2.16f, 0.45f).OnComplete([&] { second = DOScale(t, 1.8f, 0.05f).SetEase(Ease::Linear); });
  StepSeconds(0.45);
  EXPECT_FLOAT_EQ(t->localScale().x, 2.16f);
  EXPECT_TRUE(second.IsActive());
  EXPECT_EQ(second.Elapsed(), 0.0f);  // made inside a callback: first advances next frame
  Step();
  // The second tween lasts 0.05 s, three frames, so one frame covers a third of the 0.36 between
  // 2.16 and 1.8.
  EXPECT_NEAR(t->localScale().x, 2.16f - 0.36f / 3.0f, 1e-3f);
  Step(2);
  EXPECT_FLOAT_EQ(t->localScale().x, 1.8f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstFrame) {
  value = 0.0f;
  bool done = false;
  FloatTween(0.9f, 0.0f).OnComplete([&] { done = true; });
  EXPECT_EQ(value, 0.0f);  // nothing happens until the tweens advance
  Step();
  EXPECT_EQ(value, 0.9f);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, OldHandlesNeverReachARecycledSlot) {
  value = 0.0f;
  Tween old = FloatTween(1.0f, 0.1f);
  // Lets the first tween finish and be removed, so that its slot is free before `fresh` is made.
  StepSeconds(0.2);
  ASSERT_FALSE(old.IsActive());
  float other = 0.0f;
  Tween fresh = tweens().To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
  EXPECT_FALSE(old == fresh);
  // These calls must do nothing, even if `fresh` now sits in the slot the old handle points to.
  old.Kill();
  old.Pause();
  Step();
  EXPECT_TRUE(fresh.IsPlaying());
  EXPECT_GT(other, 0.0f);
}

TEST_F(TweenTest, CallbackMayKillOrReplaceItsOwnTween) {
  value = 0.0f;
  int updates = 0;
  Tween t;
  // The callback reaches its own tween through `t`, captured by reference. That works because
  // callbacks run only when the world steps, after the assignment is done.
  t = FloatTween(1.0f).OnUpdate([&] {
    if (++updates == 3) t.Kill();
  });
  Step(10);
  EXPECT_EQ(updates, 3);
  EXPECT_FALSE(t.IsActive());

  int first = 0, second = 0;
  Tween u;
  u = FloatTween(1.0f).OnUpdate([&] {
    ++first;
    // Replaces the callback while it is running, so the old function has to survive until it
    // returns. Frame one runs the old one, frames two and three the new one.
    u.OnUpdate([&] { ++second; });
  });
  Step(3);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);

  // Restarting from OnComplete keeps an auto-killed tween alive.
  int completes = 0;
  Tween w;
  w = FloatTween(1.0f, 0.1f).OnComplete([&] {
    // Auto-kill has to look at the tween's state after OnComplete, not before. The third
    // completion does not restart, so the tween dies there, after about 0.3 s.
    if (++completes < 3) w.Restart();
  });
  StepSeconds(1.0);
  EXPECT_EQ(completes, 3);
  EXPECT_FALSE(w.IsActive());
}

}  // namespace
