#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Killing by target: which tweens go, in what order their callbacks come, and what callbacks
// that run inside a kill may do.
class TweenKillTest : public hdtest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    targets.clear();
    calls.clear();
    for (const char* name : {"a", "b", "c", "d"}) targets.push_back(world->CreateGameObject(name)->transform());
  }
  TweenManager& tweens() { return world->GetSystem<TweenManager>(); }
  // A tween on target `who` (0 = a ...) that logs its updates and its kill as "<label>.update"...
  Tween Logged(int who, const std::string& label, float duration = 1.0f) {
    return DOMoveX(targets[who], 5.0f, duration)
        .OnUpdate([this, label] { calls.push_back(label + ".update"); })
        .OnKill([this, label] { calls.push_back(label + ".kill"); });
  }
  std::vector<Transform*> targets;
  std::vector<std::string> calls;
};

TEST_F(TweenKillTest, KillByTargetTakesThatTargetsTweensInTheOrderTheyWereMade) {
  struct Case {
    const char* name;
    std::vector<int> kills;  // targets killed one after the other
    std::vector<int> counts;
    std::vector<std::string> killed;
    std::vector<std::string> survivors;  // still updating on the next frame
  };
  // Made in this order: a0 (a), b0 (b), a1 (a), c0 (c), a2 (a), b1 (b); d has none.
  const std::vector<Case> cases = {
      {"a target with none", {3}, {0}, {}, {"a0", "b0", "a1", "c0", "a2", "b1"}},
      {"one target", {0}, {3}, {"a0", "a1", "a2"}, {"b0", "c0", "b1"}},
      {"several targets", {1, 2, 0}, {2, 1, 3}, {"b0", "b1", "c0", "a0", "a1", "a2"}, {}},
      {"the same target twice", {2, 2}, {1, 0}, {"c0"}, {"a0", "b0", "a1", "a2", "b1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const std::vector<std::pair<int, std::string>> made = {{0, "a0"}, {1, "b0"}, {0, "a1"}, {2, "c0"}, {0, "a2"}, {1, "b1"}};
    for (const auto& [who, label] : made) Logged(who, label);
    std::vector<int> counts;
    for (int who : c.kills) counts.push_back(tweens().Kill(targets[who]));
    EXPECT_EQ(counts, c.counts);
    std::vector<std::string> killed;
    for (const std::string& s : calls) killed.push_back(s.substr(0, s.find('.')));
    EXPECT_EQ(killed, c.killed);
    calls.clear();
    Step();
    std::vector<std::string> updated;
    for (const std::string& s : calls) updated.push_back(s.substr(0, s.find('.')));
    EXPECT_EQ(updated, c.survivors);
    EXPECT_EQ(tweens().activeCount(), c.survivors.size());
    TearDown();
  }
}

TEST_F(TweenKillTest, FinishedTweensNoLongerCountForTheirTarget) {
  // a's tweens end at different times; each kill must see only those still running, however
  // often the same target gets new ones in between.
  Logged(0, "short0", 0.1f);
  Logged(0, "long", 1.0f);
  Logged(0, "short1", 0.1f);
  Logged(1, "b", 0.1f);
  StepSeconds(0.2);
  calls.clear();
  Logged(0, "late");
  EXPECT_EQ(tweens().Kill(targets[0]), 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"long.kill", "late.kill"}));
  EXPECT_EQ(tweens().Kill(targets[1]), 0);
  Logged(0, "again");
  Step();
  EXPECT_EQ(tweens().Kill(targets[0]), 1);
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenKillTest, KillWithCompleteJumpsEachToItsEndFirst) {
  Logged(0, "a0").OnComplete([this] { calls.push_back("a0.complete"); });
  Logged(1, "b0");
  Logged(0, "a1").OnComplete([this] { calls.push_back("a1.complete"); });
  EXPECT_EQ(tweens().Kill(targets[0], true), 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a0.update", "a0.complete", "a0.kill", "a1.update", "a1.complete", "a1.kill"}));
  EXPECT_EQ(targets[0]->position().x, 5.0f);
}

TEST_F(TweenKillTest, KillDuringAnUpdateSparesOnlyWhatWasAlreadyDone) {
  Logged(1, "bBefore");
  Tween bNew;
  int frame = 0;
  Logged(0, "u").OnUpdate([&] {
    calls.push_back("u.update");
    if (++frame != 2) return;
    calls.push_back("u.kills b");
    EXPECT_EQ(tweens().Kill(targets[1]), 2);
    bNew = Logged(1, "bNew");  // made after the kill: lives, and first moves next frame
  });
  Logged(1, "bAfter");
  Step();
  calls.clear();
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"bBefore.update", "u.update", "u.kills b", "bBefore.kill", "bAfter.kill"}));
  calls.clear();
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"u.update", "bNew.update"}));
  EXPECT_TRUE(bNew.IsActive());
}

TEST_F(TweenKillTest, CallbacksInsideAKillMayKillOthersOrMakeNewOnes) {
  Tween a2, aNew;
  Logged(0, "a0").OnKill([&] {
    calls.push_back("a0.kill");
    EXPECT_EQ(tweens().Kill(targets[2]), 1);
    aNew = Logged(0, "aNew");  // made during the kill of its own target: spared
  });
  Logged(0, "a1").OnKill([&] {
    calls.push_back("a1.kill");
    a2.Kill();  // already gone when the kill reaches it, so not counted
  });
  Logged(2, "c0");
  a2 = Logged(0, "a2");
  EXPECT_EQ(tweens().Kill(targets[0]), 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a0.kill", "c0.kill", "a1.kill", "a2.kill"}));
  EXPECT_TRUE(aNew.IsActive());
  EXPECT_EQ(tweens().activeCount(), 1u);
  calls.clear();
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"aNew.update"}));
}

TEST_F(TweenKillTest, AnObjectInAReusedSlotKillsOnlyItsOwnTweens) {
  // Tweens of a destroyed object linger until the next pass; one made in its slot meanwhile
  // must not take them, nor be taken by them.
  GameObject* gone = world->CreateGameObject("gone");
  DOMoveX(gone->transform(), 1.0f, 1.0f).OnKill([this] { calls.push_back("gone.kill"); });
  const uint32_t goneSlot = gone->transform()->handle().index;
  world->DestroyImmediate(gone);
  std::vector<GameObject*> made;
  for (int i = 0; i < 8; ++i) made.push_back(world->CreateGameObject("new"));
  ASSERT_TRUE(std::any_of(made.begin(), made.end(), [&](GameObject* go) { return go->transform()->handle().index == goneSlot; }));
  for (size_t i = 0; i < made.size(); ++i) {
    const std::string label = "new" + std::to_string(i);
    DOMoveX(made[i]->transform(), 1.0f, 1.0f).OnKill([this, label] { calls.push_back(label + ".kill"); });
  }
  for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(tweens().Kill(made[i]->transform()), 1) << i;
  EXPECT_EQ(calls.size(), made.size());
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "gone.kill"), 0);
  Step();
  EXPECT_EQ(tweens().activeCount(), 0u);
}

}  // namespace
