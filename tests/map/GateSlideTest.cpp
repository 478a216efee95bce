// Single gates sliding along their local x, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/crowd/OneDoorManager.h"
#include "map/MapFixture.h"

namespace {

// Spawns a single gate at a given x with a signed speed and an easing choice, runs Init, then
// steps frames and watches the local x. Init turns a negative speed into a positive one plus a
// starting direction. The sliding limits are measured from the spawn position, so a gate placed
// off centre swings around its own x.
class GateSlideTest : public hdtest::MapFixture {
 protected:
  OneDoorManager* Gate(float x, float speed, bool eased) {
    auto* gate = Spawn("Map/OneDoor", {x, 0, 1})->GetComponent<OneDoorManager>();
    gate->leftRightSpeed = speed;
    gate->isBalance = eased;
    gate->Init();
    return gate;
  }
  float X(OneDoorManager* g) { return g->transform()->localPosition().x; }
};

TEST_F(GateSlideTest, NegativeSpeedStartsTowardsSmallerX) {
  OneDoorManager* gate = Gate(0.05f, -0.1f, false);
  EXPECT_TRUE(gate->p);
  EXPECT_FLOAT_EQ(gate->leftRightSpeed, 0.1f);
  EXPECT_FLOAT_EQ(gate->x, 0.05f);
  Step(10);
  // Ten frames of 1/60 s at 0.1 per second move the gate by about 0.0167, from 0.05 to about
  // 0.0333.
  EXPECT_NEAR(X(gate), 0.05f - 0.1f * 10 / 60.0f, 1e-4f);
}

TEST_F(GateSlideTest, LinearSlidingTurnsBackAtTheEdges) {
  OneDoorManager* gate = Gate(0.1f, 0.2f, false);
  // The extremes start inverted so that the first sampled position replaces both.
  float lo = 1, hi = -1;
  int turns = 0;
  bool wasP = gate->p;
  for (int i = 0; i < 600; ++i) {
    Step();
    lo = std::min(lo, X(gate));
    hi = std::max(hi, X(gate));
    if (gate->p != wasP) ++turns;
    wasP = gate->p;
  }
  // One frame's step past the turn-back point at most.
  const float frame = 0.2f / 60.0f;
  EXPECT_GE(hi, 0.1f + OneDoorManager::kSlideReach);
  EXPECT_LE(hi, 0.1f + OneDoorManager::kSlideReach + frame + 1e-5f);
  EXPECT_LE(lo, 0.1f - OneDoorManager::kSlideReach);
  EXPECT_GE(lo, 0.1f - OneDoorManager::kSlideReach - frame - 1e-5f);
  // Ten seconds at 0.2 per second make a path of 2 units.
  EXPECT_GE(turns, 4);
}

TEST_F(GateSlideTest, EasedSlidingSwingsPastTheTurnPointButNotTheTarget) {
  OneDoorManager* gate = Gate(0.0f, 3.0f, true);
  float lo = 1, hi = -1;
  for (int i = 0; i < 600; ++i) {
    Step();
    lo = std::min(lo, X(gate));
    hi = std::max(hi, X(gate));
  }
  // Both extremes must lie strictly between kSlideReach and kBalanceReach.
  EXPECT_GT(hi, OneDoorManager::kSlideReach);
  EXPECT_LT(hi, OneDoorManager::kBalanceReach);
  EXPECT_LT(lo, -OneDoorManager::kSlideReach);
  EXPECT_GT(lo, -OneDoorManager::kBalanceReach);
}

TEST_F(GateSlideTest, FixedGateStaysStill) {
  OneDoorManager* gate = Gate(-0.07f, 0.0f, false);
  Step(120);
  EXPECT_FLOAT_EQ(X(gate), -0.07f);
}

}  // namespace
