/*
 * Runs timers on a stepped engine world and checks when callbacks fire, on which clock, and when
 * they leave the pending count. Tests ask the world's TimerService for a Timeout or Interval, move
 * time on with Step or StepSeconds, then look at what the callbacks recorded. The callbacks
 * capture test locals by reference, so those locals must live as long as the stepping does.
 */
#include "engine/platform/TimerService.h"
#include "support/EngineFixture.h"

namespace {

using engine::TimeKind;
using engine::TimerHandle;
using engine::TimerService;

class TimerServiceTest : public hdtest::EngineFixture {
 protected:
  TimerService& timers() { return world->GetSystem<TimerService>(); }
  double Now() const { return world->time().time(); }
};

TEST_F(TimerServiceTest, ATimeoutFiresOnceWhenItsTimeHasCome) {
  std::vector<double> fired;
  TimerHandle h = timers().Timeout(0.5, [&] { fired.push_back(Now()); });
  EXPECT_TRUE(h.active());
  StepSeconds(0.45);
  EXPECT_TRUE(fired.empty());
  StepSeconds(1.0);
  ASSERT_EQ(fired.size(), 1u);
  // Callbacks run on frames, so the tolerance is one 60 Hz frame plus a little for rounding.
  EXPECT_NEAR(fired[0], 0.5, 1.0 / 60.0 + 1e-6);
  EXPECT_FALSE(h.active());
  EXPECT_EQ(timers().pendingCount(), 0u);
}

TEST_F(TimerServiceTest, GameTimersStopWithTheTimeScaleAndRealOnesRunOn) {
  int game = 0, real = 0;
  timers().Timeout(1.0, [&] { ++game; }, TimeKind::Game);
  timers().Interval(0.5, [&] { ++real; }, TimeKind::Real);
  world->time().timeScale = 0.0f;
  StepSeconds(2.0);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 4);
  world->time().timeScale = 2.0f;
  // At double speed 0.55 real seconds are 1.1 game seconds, past the timeout's 1.0, while the real
  // clock reaches about 2.55, past its fifth period at 2.5.
  StepSeconds(0.55);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(real, 5);
}

TEST_F(TimerServiceTest, AnIntervalRepeatsUntilDisposedFromItsOwnCallback) {
  std::vector<double> at;
  // Declared before the call because the callback captures the handle by reference and disposes it
  // on the third firing.
  TimerHandle h;
  h = timers().Interval(0.25, [&] {
    at.push_back(Now());
    if (at.size() == 3) h.Dispose();
  });
  StepSeconds(3.0);
  ASSERT_EQ(at.size(), 3u);
  for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], 0.25 * static_cast<double>(i + 1), 1.0 / 60.0 + 1e-6);
  EXPECT_FALSE(h.active());
  EXPECT_EQ(timers().pendingCount(), 0u);
}

TEST_F(TimerServiceTest, CancelledOrOrphanedTimersNeverFire) {
  int fired = 0;
  TimerHandle cancelled = timers().Timeout(0.1, [&] { ++fired; });
  auto* owner = world->CreateGameObject("panel");
  timers().Interval(0.1, [&] { ++fired; }, TimeKind::Real, owner);
  auto* other = world->CreateGameObject("other");
  int survivor = 0;
  timers().Interval(0.1, [&] { ++survivor; }, TimeKind::Real, other);
  cancelled.Cancel();
  world->Destroy(owner);
  StepSeconds(1.0);
  EXPECT_EQ(fired, 0);
  // Ten periods fit into the second; nine is accepted so that frame rounding cannot fail the test.
  EXPECT_GE(survivor, 9);
  EXPECT_EQ(timers().pendingCount(), 1u);
  // A handle outlives its service.
  world.reset();
  cancelled.Dispose();
  EXPECT_FALSE(cancelled.active());
}

TEST_F(TimerServiceTest, TimersMadeInACallbackWaitForALaterFrame) {
  std::vector<int64_t> frames;
  timers().Timeout(0.0, [&] {
    frames.push_back(world->time().frameCount());
    // Already due when made, yet it has to wait one frame; otherwise a callback that keeps
    // rearming itself could hold a frame forever.
    timers().Timeout(0.0, [&] { frames.push_back(world->time().frameCount()); });
  });
  Step(3);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST_F(TimerServiceTest, ALongFrameFiresAnIntervalOnceAndKeepsItsRhythm) {
  std::vector<double> at;
  timers().Interval(0.1, [&] { at.push_back(world->time().unscaledTime()); }, TimeKind::Real);
  Step(1, 0.3f);  // three periods pass in one frame
  EXPECT_EQ(at.size(), 1u);
  StepSeconds(0.2, 0.02f);
  // Next fires at 0.4 and 0.5, on the original grid.
  ASSERT_EQ(at.size(), 3u);
  EXPECT_NEAR(at[1], 0.4, 0.02 + 1e-6);
  EXPECT_NEAR(at[2], 0.5, 0.02 + 1e-6);
}

}  // namespace
