// Real levels played headless by the autoplay bot through the game's own code paths.
#include <gtest/gtest.h>

#include <fstream>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/MemorySettingsStore.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/boot/GameBoot.h"
#include "game/control/GameFSM.h"
#include "game/control/GameManager.h"
#include "game/crowd/PlayerController.h"
#include "game/data/DataLevel.h"
#include "game/level/LevelContent.h"
#include "game/level/LevelLoader.h"
#include "game/screens/PopupDialogCanvas.h"
#include "support/EngineFixture.h"

namespace hdtest {
namespace {

constexpr int kFrameCap = 60 * 60 * 6;

class RunTest : public EngineFixture {
 protected:
  // Boots a fresh game on a fresh memory store with this seed.
  // normalLevel > 0 starts on that normal level instead of the tutorial.
  void Boot(uint64_t seed, int normalLevel = 0, std::shared_ptr<engine::MemorySettingsStore> store = nullptr) {
    world = std::make_unique<engine::Engine>(seed);
    world->screen().width = 540;
    world->screen().height = 960;
    if (!store) store = std::make_shared<engine::MemorySettingsStore>();
    if (normalLevel > 0) GameBoot::SaveAtNormalLevel(*store, normalLevel);
    world->Provide<engine::SettingsStore>(store);
    ASSERT_TRUE(GameBoot::Start(*world, {}));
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
    EXPECT_EQ(bot.fallbacks(), 0) << "the play and collect buttons took the bot's taps";
    hash[run] = AutoplayBot::StateHash(*world);
  }
  EXPECT_EQ(lines[0], lines[1]);
  EXPECT_EQ(hash[0], hash[1]);
  ASSERT_EQ(lines[0].size(), 1u);
  EXPECT_EQ(lines[0][0].rfind("level=1 result=", 0), 0u) << lines[0][0];
}

// A hard level: the bot's choices win it, a careless run through the middle loses it.
// The lobby always lets the bot through: a message dialog in front is closed, and a save rich
// enough for a thousand upgrades buys its share and leaves the rest for the next visit.
TEST_F(RunTest, TheBotClosesTheDialogAndLeavesARichLobbyInTime) {
  auto store = std::make_shared<engine::MemorySettingsStore>();
  store->SetInt("GOLD", 1200000);
  Boot(9, 12, store);
  for (int f = 0; f < 40; ++f) world->Tick(kFrame);
  PopupDialogCanvas* dialog = PopupDialogCanvas::Instance(*world);
  ASSERT_NE(dialog, nullptr);
  dialog->Show("dialog.save_failed");
  AutoplayBot bot(*world);
  Play(bot, 1);
  EXPECT_FALSE(bot.stuck()) << bot.stuckReason();
  EXPECT_FALSE(dialog->IsShow());
  EXPECT_EQ(bot.fallbacks(), 0) << "the dialog's own button closed it";
  EXPECT_EQ(bot.upgrades(), 200);
}

TEST_F(RunTest, GoodChoicesWinAndCarelessnessLosesAHardLevel) {
  const int level = 30;
  for (bool careless : {false, true}) {
    Boot(11, level);
    AutoplayBot bot(*world, careless);
    Play(bot, 1);
    ASSERT_EQ(bot.lines().size(), 1u);
    const std::string& line = bot.lines()[0];
    SCOPED_TRACE(line);
    EXPECT_EQ(line.rfind(fmt::format("level={} ", level), 0), 0u);
    EXPECT_NE(line.find(careless ? "result=lose" : "result=win"), std::string::npos);
  }
}

// A malformed or vanished level file: named in the log, and the game takes the missing-scene
// path (error and lobby) instead of stopping.
TEST_F(RunTest, BrokenLevelFilePlaysTheNearestLevelThatBuilds) {
  const auto src = std::filesystem::path(HD_SOURCE_DIR) / "assets/levels";
  for (bool vanish : {false, true}) {
    SCOPED_TRACE(vanish ? "file removed after start" : "file malformed");
    log.Clear();
    auto dir = DataDir() / (vanish ? "gone" : "bad");
    std::filesystem::create_directories(dir);
    // The build list the game expects: bonus levels at 1 and 2, the tutorial at 3, then normal levels.
    for (const char* name : {"bonus_1.json", "bonus_2.json", "level_001.json"})
      std::filesystem::copy_file(src / name, dir / name, std::filesystem::copy_options::overwrite_existing);
    if (vanish)
      std::filesystem::copy_file(src / "tutorial_1.json", dir / "tutorial_1.json", std::filesystem::copy_options::overwrite_existing);
    else
      std::ofstream(dir / "tutorial_1.json") << R"({"version": 1, "name": "t", "kind": "tutorial"})";
    world = std::make_unique<engine::Engine>(3);
    auto store = std::make_shared<engine::MemorySettingsStore>();
    world->Provide<engine::SettingsStore>(store);
    GameBootOptions o;
    o.levelsDir = dir;
    ASSERT_TRUE(GameBoot::Start(*world, o));
    if (vanish) std::filesystem::remove(dir / "tutorial_1.json");
    StepSeconds(3.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, vanish ? "tutorial_1.json: cannot be opened" : "tutorial_1.json: index: missing"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Level scene tutorial_1 could not be built; playing level_001 instead"));
    GameManager* gm = GameManager::Instance();
    ASSERT_TRUE(gm);
    EXPECT_EQ(gm->GameStateController()->CurrentGameState, GameState::LOBBY);
    EXPECT_FALSE(gm->IsLevelLoading());
    ASSERT_TRUE(gm->CurrentLevelManager());
    EXPECT_EQ(world->scenes().GetSceneAt(1)->name(), "level_001");
    EXPECT_EQ(gm->GetDataLevel()->levelType, LevelType::Tutorial) << "the record is not moved by a fallback";
  }
}

TEST_F(RunTest, LevelSceneHoldsTheFileContent) {
  Boot(5);
  LevelContent* content = nullptr;
  for (int f = 0; f < 600 && !(content && PlayerController::Ins()); ++f) {
    Step();
    content = world->FindObjectOfType<LevelContent>();
  }
  ASSERT_NE(content, nullptr);
  const LevelFile& L = content->level;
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

// With no level that builds the bot gives up within a bounded time instead of spinning.
TEST_F(RunTest, BotGivesUpWhenNoLevelCanBePlayed) {
  auto dir = DataDir() / "levels";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "level_001.json") << "{ not a level";
  auto store = std::make_shared<engine::MemorySettingsStore>();
  world->Provide<engine::SettingsStore>(store);
  GameBootOptions o;
  o.levelsDir = dir;
  ASSERT_TRUE(GameBoot::Start(*world, o));
  AutoplayBot bot(*world);
  int frames = 0;
  for (; frames < 60 * 120 && !bot.stuck(); ++frames) {
    bot.Step();
    Step();
  }
  EXPECT_TRUE(bot.stuck());
  EXPECT_LE(frames, 60 * 61);
  EXPECT_EQ(bot.stuckReason(), "no level reached the lobby");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not be built and no other level builds"));
  EXPECT_FALSE(GameManager::Instance()->IsLevelLoading());
}

}  // namespace
}  // namespace hdtest
