// Real levels played headless by the autoplay bot through the game's own code paths.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "game/content/AutoplayBot.h"
#include "game/content/GameBoot.h"
#include "game/content/LevelContent.h"
#include "game/content/LevelLoader.h"
#include "game/crowd/PlayerController.h"
#include "game/flow/GameFSM.h"
#include "game/flow/GameManager.h"
#include "support/EngineFixture.h"

namespace hdtest {
namespace {

constexpr int kFrameCap = 60 * 60 * 6;

class RunTest : public EngineFixture {
 protected:
  // Boots a fresh game on a fresh memory store with this seed.
  void Boot(uint64_t seed, const std::filesystem::path& levels = {}) {
    world = std::make_unique<engine::Engine>(seed);
    world->screen().width = 540;
    world->screen().height = 960;
    GameBootOptions o;
    o.useMemoryStore = true;
    o.levelsDir = levels;
    ASSERT_TRUE(GameBoot::Start(*world, o));
  }
  // Plays until the bot has finished `levels` levels.
  void Play(AutoplayBot& bot, int levels) {
    for (int f = 0; f < kFrameCap && bot.levelsDone() < levels && !bot.stuck(); ++f) {
      bot.Step();
      world->Tick(kFrame);
    }
    ASSERT_EQ(bot.levelsDone(), levels) << "the game stopped making progress";
  }
};

TEST_F(RunTest, SeededLevelReplaysToTheSameState) {
  std::vector<std::string> lines[2];
  uint64_t hash[2] = {0, 0};
  for (int run = 0; run < 2; ++run) {
    Boot(777);
    AutoplayBot bot(*world);
    Play(bot, 1);
    lines[run] = bot.lines();
    hash[run] = AutoplayBot::StateHash(*world);
  }
  EXPECT_EQ(lines[0], lines[1]);
  EXPECT_EQ(hash[0], hash[1]);
  ASSERT_EQ(lines[0].size(), 1u);
  EXPECT_EQ(lines[0][0].rfind("level=1 result=", 0), 0u) << lines[0][0];
}

TEST_F(RunTest, LevelSceneHoldsTheFileContent) {
  Boot(5);
  LevelContent* content = nullptr;
  for (int f = 0; f < 600 && !(content && PlayerController::Ins()); ++f) {
    Step();
    content = world->FindObjectOfType<LevelContent>();
  }
  ASSERT_NE(content, nullptr);
  const LevelData& L = content->level;
  EXPECT_EQ(L.kind, LevelType::Tutorial);
  EXPECT_EQ(content->objects.singleGates.size() + content->objects.pairGates.size() / 2, L.rows.size());
  EXPECT_EQ(content->objects.walls.size(), L.walls.size());
  EXPECT_EQ(content->objects.turnZones.size(), 2 * L.turns.size());
  ASSERT_TRUE(content->objects.endgameZone);
  EXPECT_TRUE(content->objects.endgameZone->CompareTag("Endgame"));
  // The crowd starts at the path's start; gates stand where the file puts them.
  ASSERT_TRUE(PlayerController::Ins());
  EXPECT_LT(glm::length(PlayerController::Ins()->transform()->position() - L.waypoints.front()), 1e-3f);
  for (size_t i = 0; i < L.rows.size(); ++i) {
    engine::Vector3 at = LevelBuilder::RoadPoint(*content->objects.path, L.rows[i].at, 0.0f);
    EXPECT_LT(glm::length(content->objects.rows[i]->transform()->position() - at), 1e-3f);
  }
}

}  // namespace
}  // namespace hdtest
