#include <string>
#include <vector>

#include "game/kit/Yielders.h"
#include "support/EngineFixture.h"

namespace {

TEST(YieldersCache, KeysRoundToTwoDecimals) {
  const WaitForSeconds& half = Yielders::Get(0.5f);
  EXPECT_EQ(&Yielders::Get(0.499f), &half);
  EXPECT_EQ(&Yielders::Get(0.5f), &half);
  const WaitForSeconds& low = Yielders::Get(0.494f);
  EXPECT_NE(&low, &half);
  EXPECT_EQ(low.seconds(), 0.49f);
  EXPECT_EQ(half.seconds(), 0.5f);
  EXPECT_EQ(Yielders::Get(0.125f).seconds(), 0.12f);  // an exact tie rounds to even
  size_t n = Yielders::CachedCount();
  for (int i = 0; i < 100; ++i) Yielders::Get(0.5f);
  EXPECT_EQ(Yielders::CachedCount(), n);
}

// Records when its routines resume, relative to LateUpdate.
class Waiter : public engine::Behaviour {
 public:
  std::vector<std::string>* out = nullptr;
  engine::Routine WaitHalf(std::string name) {
    co_await Yielders::Get(0.5f);
    out->push_back(name + "@" + std::to_string(engine().time().frameCount()));
  }
  engine::Routine WaitEnd() {
    co_await Yielders::EndOffFrame;
    out->push_back("end");
    co_await Yielders::EndOffFrame;
    out->push_back("end again");
  }
  void LateUpdate() override { out->push_back("late"); }
};

using YieldersWait = hdtest::EngineFixture;

TEST_F(YieldersWait, SharedWaitResumesEveryRoutineAfterItsTime) {
  std::vector<std::string> calls;
  auto* w = world->CreateGameObject("w")->AddComponent<Waiter>();
  w->out = &calls;
  Step();
  w->StartCoroutine(w->WaitHalf("a"));
  Step(10);
  w->StartCoroutine(w->WaitHalf("b"));  // the same cached object, awaited while "a" waits
  calls.clear();
  Step(50);  // frames 12..61: "a" is due at frame 31, "b" at frame 41
  std::vector<std::string> resumed;
  for (const auto& c : calls)
    if (c != "late") resumed.push_back(c);
  EXPECT_EQ(resumed, (std::vector<std::string>{"a@31", "b@41"}));
}

TEST_F(YieldersWait, EndOfFrameResumesAfterLateUpdate) {
  std::vector<std::string> calls;
  auto* w = world->CreateGameObject("w")->AddComponent<Waiter>();
  w->out = &calls;
  Step();
  calls.clear();
  w->StartCoroutine(w->WaitEnd());  // started outside a frame: the next frame's end
  Step(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"late", "end", "late", "end again"}));
}

}  // namespace
