// The game always reaches a playable level, whatever the save or the level folder holds.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/DataFolder.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "game/boot/GameBoot.h"
#include "game/control/GameFSM.h"
#include "game/control/GameManager.h"
#include "game/control/LevelManager.h"
#include "support/EngineFixture.h"

namespace hdtest {
namespace {

namespace fs = std::filesystem;

class LevelFallbackTest : public EngineFixture {
 protected:
  // A level folder with the shipped files but those in `skip`.
  fs::path Levels(std::initializer_list<const char*> skip = {}) {
    fs::path dir = DataDir() / "levels";
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(GameBoot::DefaultLevelsDir())) {
      std::string name = entry.path().filename().string();
      if (std::find(skip.begin(), skip.end(), name) == skip.end()) fs::copy_file(entry.path(), dir / name, fs::copy_options::overwrite_existing);
    }
    return dir;
  }
  // Boots on a save in the data folder that stands at normal level `level` (0: a fresh save).
  void Boot(const fs::path& levels, int level) {
    auto path = engine::DataFolder::SettingsPath(DataDir());
    if (level > 0) {
      engine::SqliteSettingsStore store(path);
      GameBoot::SaveAtNormalLevel(store, level);
    }
    GameBootOptions o;
    o.dataDir = DataDir();
    o.levelsDir = levels;
    ASSERT_TRUE(GameBoot::Start(*world, o));
  }
  // Steps until a level has reported in; the loaded level scene's name, or "" when none did.
  std::string PlayedLevel() {
    for (int i = 0; i < 120; ++i) {
      Step();
      GameManager* gm = GameManager::Instance();
      if (gm && gm->CurrentLevelManager() && !gm->IsLevelLoading()) return world->scenes().GetSceneAt(1)->name();
    }
    return "";
  }
  GameManager* gm() { return GameManager::Instance(); }
};

TEST_F(LevelFallbackTest, SavePastTheShippedLevelsPlaysTheLastAndKeepsTheNumber) {
  Boot(GameBoot::DefaultLevelsDir(), 999);
  EXPECT_EQ(PlayedLevel(), "level_050");
  EXPECT_EQ(gm()->GameStateController()->CurrentGameState, GameState::LOBBY);
  EXPECT_EQ(gm()->GetDataLevel()->level, 999);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Level 999 has no scene (the build has 50 normal levels); playing level_050"));
  // Winning it goes on through the loop of shipped levels.
  gm()->StartCurrentLevel();
  gm()->EndCurrentLevel(LevelResult::Win);
  EXPECT_GE(gm()->GetDataLevel()->level, gm()->loopLevelMin);
  EXPECT_LE(gm()->GetDataLevel()->level, 50);
}

TEST_F(LevelFallbackTest, CorruptLevelFilePlaysTheNearestLevelBelow) {
  fs::path dir = Levels();
  std::ofstream(dir / "level_003.json") << "{ this is not a level";
  Boot(dir, 3);
  EXPECT_EQ(PlayedLevel(), "level_002");
  EXPECT_EQ(gm()->GetDataLevel()->level, 3) << "the stored progress is not moved";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "level_003.json"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Level scene level_003 could not be built; playing level_002 instead"));
}

TEST_F(LevelFallbackTest, SlotsFollowTheFilesFound) {
  struct Case {
    const char* what;
    std::initializer_list<const char*> skip;
    int fresh;         // the scene index a fresh save plays
    const char* name;  // and its name
    int level5;        // the scene index of normal level 5
  } cases[] = {
      {"all files", {}, 3, "tutorial_1", 8},
      {"no first bonus", {"bonus_1.json"}, 2, "tutorial_1", 7},
      {"no bonus at all", {"bonus_1.json", "bonus_2.json"}, 1, "tutorial_1", 6},
      {"no tutorial", {"tutorial_1.json"}, 3, "level_001", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world = std::make_unique<engine::Engine>(5);
    fs::remove_all(DataDir());
    fs::create_directories(DataDir());
    fs::path dir = Levels(c.skip);
    Boot(dir, 0);
    EXPECT_EQ(PlayedLevel(), c.name);
    EXPECT_EQ(gm()->GetCurrentLevelBuildIndexForTest(), c.fresh);
    DataLevel five;
    five.levelType = LevelType::NormalLevel;
    five.level = 5;
    *gm()->GetDataLevel() = five;
    EXPECT_EQ(gm()->GetCurrentLevelBuildIndexForTest(), c.level5);
    EXPECT_EQ(world->scenes().SceneName(c.level5), "level_005");
  }
}

}  // namespace
}  // namespace hdtest
