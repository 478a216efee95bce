// The level checker's verdict comes from the rules the game plays by: for every shipped
// level, the paper run's result matches a real headless play, for the bot and for a careless run.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game/content/AutoplayBot.h"
#include "game/content/GameBoot.h"
#include "game/content/LevelData.h"
#include "game/content/LevelGenerator.h"

namespace {

class LevelPrediction : public ::testing::TestWithParam<int> {};

TEST_P(LevelPrediction, PaperRunAndRealPlayAgree) {
  const int k = GetParam();
  std::string error;
  auto L = LevelData::Load((GameBoot::DefaultLevelsDir() / fmt::format("level_{:03}.json", k)).string(), &error);
  ASSERT_TRUE(L) << error;
  for (bool careless : {false, true}) {
    SCOPED_TRACE(careless ? "careless" : "bot");
    LevelOutcome paper = LevelGenerator::Simulate(*L, careless ? LevelGenerator::Policy::Careless : LevelGenerator::Policy::Best);
    std::string line = AutoplayBot::PlayNormalLevel(k, careless);
    ASSERT_FALSE(line.empty()) << "the level did not finish";
    EXPECT_EQ(line.find("result=win") != std::string::npos, paper.win) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelPrediction, ::testing::Range(1, 51),
                         [](const auto& info) { return fmt::format("level_{:03}", info.param); });

}  // namespace
