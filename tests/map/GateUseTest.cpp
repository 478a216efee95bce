// Gates used through the physics world: a crowd "Heart" standing in a gate's trigger.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/tween/TweenAnimation.h"
#include "game/crowd/DoubleDoorManager.h"
#include "game/crowd/OneDoorManager.h"
#include "map/MapFixture.h"

namespace {

// Drives gates by contact instead of calling their handlers: each gate test places gates, moves
// the crowd so its heart box overlaps a trigger, then steps physics and reads the outcome. Results
// show up in the crowd manager's power and attack speed, in which gate objects stay active, and in
// `pc->isTouchHeart`, the latch that pairs share. The crowd starts at z = -10, so nothing is
// touched until `MoveCrowd`, and starting values must be set before the steps that follow it.
constexpr char16_t kTimes = u'\u00D7';

class GateUseTest : public hdtest::MapFixture {
 protected:
  // Fills in the gate's kind, sign and amount before `Init`, so set-up runs on the final values.
  OneDoorManager* Single(TypeDoor type, char16_t sign, int a, engine::Vector3 at) {
    auto* gate = Spawn("Map/OneDoor", at)->GetComponent<OneDoorManager>();
    gate->type = type;
    gate->b = sign;
    gate->a = a;
    gate->Init();
    return gate;
  }
  // A pair at `z`: left gate (x = -0.11) and right gate (x = +0.11).
  std::vector<DoubleDoorManager*> Pair(float z, char16_t leftSign, int leftA, char16_t rightSign, int rightA) {
    engine::GameObject* root = Spawn("Map/DoubleDoor", {0, 0, z});
    std::vector<DoubleDoorManager*> doors;
    root->GetComponentsInChildren(doors, true);
    EXPECT_EQ(doors.size(), 2u);
    // Both gates start as HOURS; a test that needs another kind overrides it on the returned
    // gates, left one first.
    doors[0]->type = doors[1]->type = TypeDoor::HOURS;
    doors[0]->b = leftSign;
    doors[0]->a = leftA;
    doors[1]->b = rightSign;
    doors[1]->a = rightA;
    for (auto* d : doors) d->Init();
    return doors;
  }
  // Makes the crowd's heart wide enough to touch both gates of a pair at once.
  void WideHeart() { heart->GetComponent<engine::BoxCollider>()->size = {0.4f, 0.1f, 0.06f}; }
};

TEST_F(GateUseTest, SingleGateAppliesOnceOverManySteps) {
  cm->powerNow = 5;
  OneDoorManager* gate = Single(TypeDoor::HOURS, u'+', 3, {0, 0, 1});
  // Held from before the touch, so the checks below can tell a hidden face from a destroyed one.
  engine::Ref<engine::GameObject> body = gate->go;
  MoveCrowd({0, 0, 1});
  StepFixed(30);  // the heart stays inside the trigger all along
  // 5 + 3 = 8; a gate that applied again on a later step would push this to 11 or more.
  EXPECT_EQ(cm->powerNow, 8);
  EXPECT_TRUE(gate->isTouch);
  ASSERT_TRUE(body.IsAlive());
  EXPECT_FALSE(body->activeInHierarchy()) << "the used gate's face is hidden";
}

TEST_F(GateUseTest, SingleGateIgnoresAnythingButTheHeart) {
  cm->powerNow = 5;
  OneDoorManager* gate = Single(TypeDoor::HOURS, u'+', 3, {0, 0, 1});
  // The tag is the only thing changed: the same collider still enters the trigger.
  heart->SetTag("Monster");
  MoveCrowd({0, 0, 1});
  StepFixed(5);
  EXPECT_EQ(cm->powerNow, 5);
  EXPECT_FALSE(gate->isTouch);
}

TEST_F(GateUseTest, FireRateGateAddsOneAttackSpeed) {
  // The minus sign and the 9 are there to be ignored: the gain is exactly 1 whatever they say.
  Single(TypeDoor::FIRE_RATE, u'-', 9, {0, 0, 1});
  MoveCrowd({0, 0, 1});
  StepFixed(10);
  EXPECT_FLOAT_EQ(cm->speedAttackAnim, 1.0f);
}

TEST_F(GateUseTest, PairTouchedOnBothGatesInOneStepAppliesOnlyTheFirst) {
  cm->powerNow = 10;
  WideHeart();
  auto doors = Pair(1, u'+', 2, kTimes, 3);
  engine::GameObject* gates = doors[0]->goDestroy.Get();
  MoveCrowd({0, 0, 1});
  StepFixed(5);
  // +2 gives 12, ×3 gives 30; both would give 36 or 32.
  EXPECT_TRUE(cm->powerNow == 12 || cm->powerNow == 30) << cm->powerNow;
  EXPECT_TRUE(pc->isTouchHeart);
  ASSERT_NE(gates, nullptr);
  EXPECT_FALSE(gates->activeSelf());
}

TEST_F(GateUseTest, PairedFireRateGateOnlyVanishesWithItsPair) {
  cm->powerNow = 10;
  auto doors = Pair(1, u'+', 2, u'+', 2);
  // Changed after `Init`, so the touch must go by the current type; as an HOURS gate it would
  // raise power to 12.
  doors[0]->type = TypeDoor::FIRE_RATE;
  MoveCrowd({-0.11f, 0, 1});
  StepFixed(3);
  EXPECT_FLOAT_EQ(cm->speedAttackAnim, 0.0f);
  EXPECT_EQ(cm->powerNow, 10);
  EXPECT_TRUE(pc->isTouchHeart);
  EXPECT_FALSE(doors[0]->goDestroy->activeSelf());
}

TEST_F(GateUseTest, PairSinksItsPostsWhenUsed) {
  auto doors = Pair(1, u'+', 2, u'+', 3);
  engine::TweenAnimation* sink = doors[0]->DoMoveDownDoor.Get();
  ASSERT_NE(sink, nullptr);
  float y0 = sink->transform()->localPosition().y;
  MoveCrowd({-0.11f, 0, 1});
  StepFixed(1);
  // The single step registers the touch; this second gives the sinking tween time to move the
  // posts.
  StepSeconds(1.0);
  EXPECT_LT(sink->transform()->localPosition().y, y0 - 0.3f);
}

TEST_F(GateUseTest, LatchBlocksTheNextPairUntilTheReArmZone) {
  cm->powerNow = 10;
  // The amounts 2, 5 and 100 differ so that the total reveals which pairs were applied.
  Pair(1, u'+', 2, u'+', 2);
  auto second = Pair(2, u'+', 5, u'+', 5);
  engine::GameObject* rearm = Spawn("Map/ReturnNormal", {0, 0, 2.5f});
  auto third = Pair(3, u'+', 100, u'+', 100);

  MoveCrowd({-0.11f, 0, 1});
  StepFixed(3);
  EXPECT_EQ(cm->powerNow, 12);
  // The next pair before the re-arm zone does nothing and stays up.
  MoveCrowd({-0.11f, 0, 2});
  StepFixed(3);
  EXPECT_EQ(cm->powerNow, 12);
  EXPECT_TRUE(second[0]->goDestroy->activeSelf());
  // Passing the zone clears the latch and switches the zone off.
  MoveCrowd({0, 0, 2.5f});
  StepFixed(3);
  EXPECT_FALSE(pc->isTouchHeart);
  EXPECT_FALSE(rearm->activeSelf());
  MoveCrowd({0.11f, 0, 3});
  StepFixed(3);
  // 12 + 100; had the blocked second pair counted, this would be 117.
  EXPECT_EQ(cm->powerNow, 112);
  EXPECT_FALSE(third[1]->goDestroy->activeSelf());
}

// The zone is used up only by clearing a set latch, so crossing it early does not spend it.
TEST_F(GateUseTest, ReArmZonePassedWithTheLatchClearStaysActive) {
  engine::GameObject* rearm = Spawn("Map/ReturnNormal", {0, 0, 1});
  MoveCrowd({0, 0, 1});
  StepFixed(3);
  EXPECT_TRUE(rearm->activeSelf());
  EXPECT_FALSE(pc->isTouchHeart);
}

TEST_F(GateUseTest, ZonesCarryTheirTags) {
  for (auto [path, tag] : {std::pair{"Map/ReturnNormal", "ReturnNormal"}, std::pair{"Map/Rotate", "Rotate"},
                           std::pair{"Map/RotateDone", "RotateDone"}, std::pair{"Map/TrapWall", "TrapWall"}}) {
    engine::GameObject* go = Spawn(path);
    EXPECT_EQ(go->tag(), tag);
    auto* box = go->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr) << path;
    EXPECT_TRUE(box->isTrigger());
  }
}

}  // namespace
