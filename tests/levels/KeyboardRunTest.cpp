// Levels steered with held ← and → instead of a drag, played for real, headless: on the road
// the crowd takes the same line as under the finger, the run ends the same way, and the same
// keys replay the same run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/boot/LevelPlay.h"
#include "game/control/GameFSM.h"
#include "game/control/GameManager.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/CharacterMovement.h"
#include "game/crowd/PlayerController.h"

namespace {

std::string Result(const std::string& line) {
  const size_t at = line.find("result=");
  return at == std::string::npos ? std::string() : line.substr(at + 7, line.find(' ', at) - at - 7);
}

// The crowd's sideways place and size on every frame of the road (the battle left out).
struct Trace {
  std::vector<float> y;
  std::vector<int> count;
  void operator()(engine::Engine&) {
    GameManager* gm = GameManager::Instance();
    PlayerController* pc = PlayerController::Ins();
    if (!gm || !pc || gm->GameStateController()->CurrentGameState != GameState::IN_GAME) return;
    CharacterManager* cm = pc->characterManager.Get();
    if (!cm || cm->isGoDoneEndgame) return;
    y.push_back(pc->characterMovement->transform()->localPosition().y);
    count.push_back(cm->countNow);
  }
};

class KeyboardRun : public ::testing::TestWithParam<int> {};

TEST_P(KeyboardRun, TakesTheFingersLineAndReplays) {
  const int k = GetParam();
  Trace finger, keys;
  const std::string byFinger = LevelPlay::NormalLevel(k, false, std::ref(finger));
  const std::string byKeys = LevelPlay::NormalLevel(k, false, std::ref(keys), {}, AutoplayBot::Hands::Keys);
  ASSERT_FALSE(byKeys.empty()) << "the keyboard run did not finish";
  EXPECT_EQ(Result(byKeys), Result(byFinger)) << "finger: " << byFinger << "\nkeys:   " << byKeys;
  // Until a gate first leaves the two crowds at different sizes they ride the same road.
  size_t same = 0;
  double apart = 0.0;
  size_t far = 0;
  while (same < finger.y.size() && same < keys.y.size() && finger.count[same] == keys.count[same]) {
    const double d = std::fabs(finger.y[same] - keys.y[same]);
    apart += d, far += d > 0.05 ? 1 : 0, ++same;
  }
  ASSERT_GT(same, 600u) << "the crowds parted within 10 s";
  // The road is 0.35 wide: on average a few hundredths apart; further only while the two
  // sweep across it at their slightly different paces.
  EXPECT_LT(apart / static_cast<double>(same), 0.02) << same << " frames compared";
  EXPECT_LT(static_cast<double>(far) / static_cast<double>(same), 0.1) << far << " of " << same << " frames over 0.05 apart";
  EXPECT_EQ(LevelPlay::NormalLevel(k, false, {}, {}, AutoplayBot::Hands::Keys), byKeys) << "a replay of the same keys";
}

// An early level, sliding gates, traps and a boss. (At the keys the bot wins 47 of the 50
// shipped levels, the finger all of them: its key timing is cruder than its finger's.)
INSTANTIATE_TEST_SUITE_P(Shipped, KeyboardRun, ::testing::Values(2, 9, 18, 40));

}  // namespace
