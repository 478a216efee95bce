/*
 * Boots the whole game headless on a data folder, plays a few wins or spoils some files, and
 * checks what is left in the status fields, the log, the popup and the save. The fixture's world
 * is stepped by frames or seconds, and the tests reach the running game through lookups such as
 * GameManager::Instance(). Those pointers belong to one world, so they are fetched again after a
 * restart. The order of teardown matters too: a world has to be gone before its folder is booted
 * again, deleted or given back its permissions.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include <fstream>

#include "engine/platform/DataFolder.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/boot/GameBoot.h"
#include "game/control/GameFSM.h"
#include "game/control/GameManager.h"
#include "game/control/LoadingStartManager.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/PlayerController.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/level/LevelLoader.h"
#include "game/screens/PopupDialogCanvas.h"
#include "game/screens/UiController.h"
#include "game/screens/UiWin.h"
#include "support/EngineFixture.h"
#include "support/FaultyDisk.h"
#include "support/SmallDisk.h"

namespace hdtest {
namespace {

class BootTest : public EngineFixture {
 protected:
  // Returns void because ASSERT_TRUE leaves its function with a bare return. That ends this helper
  // and not the test that called it.
  void BootOnDisk() {
    GameBootOptions o;
    o.dataDir = DataDir();
    ASSERT_TRUE(GameBoot::Start(*world, o));
  }
  // The new engine is built first, then the assignment destroys the old one, and the boot comes
  // last. The old world must be gone by then, as a folder still held by a running game is refused.
  // Every pointer taken from the old world dangles afterwards.
  void Restart() {
    world = std::make_unique<engine::Engine>(99);
    BootOnDisk();
  }
};

TEST_F(BootTest, BootsToTheLobbyHeadless) {
  BootOnDisk();
  auto* splash = world->FindObjectOfType<engine::ui::CanvasGroup>();
  ASSERT_NE(splash, nullptr);
  // A Ref can still be asked whether its object lives after the splash is destroyed; the raw
  // pointer could not.
  engine::Ref<engine::GameObject> splashGo(splash->gameObject());
  Step(600);
  nlohmann::json status;
  GameBoot::StatusFields(*world, status);
  EXPECT_EQ(status["state"], "LOBBY") << status.dump();
  EXPECT_EQ(status["CurrentGameState"], "LOBBY");
  EXPECT_EQ(status["displayLevel"], 1);
  // Scene 3 is the tutorial, which a fresh save plays first: the two bonus levels take 1 and 2
  // ahead of it.
  EXPECT_EQ(status["loadedScenes"], nlohmann::json::array({0, 3}));
  EXPECT_EQ(status["coins"], 0);
  EXPECT_FALSE(splashGo.IsAlive()) << "the splash is gone after 5.2 s";
  EXPECT_NE(world->FindObjectOfType<LoadingStartManager>(), nullptr) << "its manager stays";
}

TEST_F(BootTest, SplashIsStillUpBeforeItsTime) {
  BootOnDisk();
  engine::Ref<engine::GameObject> splashGo(world->FindObjectOfType<engine::ui::CanvasGroup>()->gameObject());
  // 5.0 s falls just short of the splash's 5.2 s and the next 0.3 s makes 5.3, so the two checks
  // close in on the moment from both sides.
  StepSeconds(5.0);
  EXPECT_TRUE(splashGo.IsAlive());
  StepSeconds(0.3);
  EXPECT_FALSE(splashGo.IsAlive());
}

// The first launch's app-open ad suspends the game; the splash's clock runs on under it, so the
// lobby is there when the ad closes (or when the splash's own time is up), not the splash's
// whole time after the ad.
TEST_F(BootTest, AnAppOpenAdDoesNotStopTheSplashClock) {
  GameBootOptions o;
  o.dataDir = DataDir();
  o.ads = true;
  ASSERT_TRUE(GameBoot::Start(*world, o));
  engine::Ref<engine::GameObject> splashGo(world->FindObjectOfType<engine::ui::CanvasGroup>()->gameObject());
  // Both start at -1, meaning not seen yet. lastSuspended is overwritten on each suspended frame
  // and so ends as the last one, while the first value of lobbyAt stops the loop. The cap is 60 *
  // 20 = 1200 frames.
  int lastSuspended = -1, lobbyAt = -1;
  for (int f = 1; f <= 60 * 20 && lobbyAt < 0; ++f) {
    Step();
    if (world->suspended()) lastSuspended = f;
    nlohmann::json status;
    GameBoot::StatusFields(*world, status);
    // All four must hold in one frame: a lobby state reached under the ad, behind the splash or
    // with its level still loading does not count as shown.
    if (!splashGo.IsAlive() && !world->suspended() && status["state"] == "LOBBY" && status["levelLoading"] == false) lobbyAt = f;
  }
  ASSERT_GT(lastSuspended, 0) << "the first launch shows its app-open ad";
  ASSERT_GT(lobbyAt, 0);
  // An ad ending at frame 200 allows max(200, 300) + 20 = 320, and one ending at 500 allows 520. A
  // splash that waited for the ad would need about 500 + 312 frames and fail.
  std::printf("ad closed at frame %d, lobby shown at frame %d\n", lastSuspended, lobbyAt);
  // The splash's 5.2 s or the ad's end, whichever is later, and its fade-out.
  EXPECT_LE(lobbyAt, std::max(lastSuspended, 5 * 60) + 20);
}

TEST_F(BootTest, RestartOnTheSameFolderFindsEveryValue) {
  BootOnDisk();
  Step(30);
  GameManager* gm = GameManager::Instance();
  gm->StartCurrentLevel();
  PlayerController::Ins()->characterEvent->GameWin();
  StepSeconds(0.6);
  gm->GetUiController()->UiWin->OnClickBtnNoThank();
  StepSeconds(1.0);
  // Changed through separate setters, with no explicit save call before the restart, so each value
  // has to reach the disk by itself.
  gm->GetProfile()->AddKey(2, "");
  PlayerDataManager* data = gm->GetPlayerDataManager();
  data->SetUnlockSkin(TypeEquipment::HAT, 3);
  data->SetMission(1, 2);
  data->SetReceiveDailyReward();
  data->SetPowerNow(15);
  // Copied into locals now, because gm and data point into the world that Restart destroys.
  std::string record = gm->GetDataLevel()->ToJson();
  int coins = gm->GetProfile()->GetGold();
  std::string missionDay = data->GetTimeLoginUIMission();
  int64_t nextDay = data->GetDailyRewardData().NextDay;
  // A fresh save also has 0 coins, so without this guard a lost save could pass the comparison
  // below.
  ASSERT_GT(coins, 0);

  Restart();
  Step(30);
  gm = GameManager::Instance();
  data = gm->GetPlayerDataManager();
  EXPECT_EQ(gm->GetDataLevel()->ToJson(), record);
  EXPECT_EQ(gm->GetProfile()->GetGold(), coins);
  EXPECT_EQ(gm->GetProfile()->GetKey(), 2);
  // The hat was only unlocked above, yet it is read back as the equipped one; the pet was never
  // touched and stays at 0.
  EXPECT_EQ(data->GetIdEquipSkin(TypeEquipment::HAT), 3);
  EXPECT_EQ(data->GetIdEquipSkin(TypeEquipment::PET), 0);
  EXPECT_EQ(data->GetMission(1), 2) << "same day: missions kept";
  EXPECT_EQ(data->GetTimeLoginUIMission(), missionDay);
  EXPECT_EQ(data->GetDailyRewardData().NextDay, nextDay);
  EXPECT_EQ(data->GetPowerNow(), 15);
  EXPECT_EQ(data->GetInt("isFirstOpen"), 1);
  EXPECT_EQ(data->GetMaxLevelReached(), 1);
  // Slot 1 holds the level scene. The tutorial at index 3 was won, so normal level 1 follows at 3
  // + 1 = 4.
  EXPECT_EQ(world->scenes().GetSceneAt(1)->buildIndex(), 4) << "the next level loads";
  EXPECT_EQ(gm->GameStateController()->CurrentGameState, GameState::LOBBY);
}

TEST_F(BootTest, AMalformedLevelFileIsNamedAndTheGameFallsBack) {
  auto dir = DataDir() / "levels";
  std::filesystem::create_directories(dir);
  // One good level stays in the folder, so there is something to play once the other is refused.
  std::filesystem::copy_file(std::filesystem::path(HD_SOURCE_DIR) / "assets/levels/level_001.json", dir / "level_01.json");
  // This parses as JSON, so the refusal comes from the missing version field. The temporary stream
  // closes at the end of the statement, which puts the text on disk before the boot reads it.
  std::ofstream(dir / "level_02.json") << "{\"name\":\"bad\"}";
  GameBootOptions o;
  o.levelsDir = dir;
  o.useMemoryStore = true;
  EXPECT_TRUE(GameBoot::Start(*world, o)) << "a refused level does not stop the game";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "level_02.json: version: missing"));
}

// A disk that fills during play: the wins still count, the player is told once, --status
// says so, and the progress lands when there is room again.
TEST_F(BootTest, ProgressThatCannotBeSavedIsShownAndSavedLater) {
  // The world is a fixture member and would outlive this local, which is why the test ends by
  // resetting it by hand.
  FaultyDisk disk;
  BootOnDisk();
  Step(30);
  GameManager* gm = GameManager::Instance();
  // Set after the boot, so the save is opened on a working disk and fails later, during play.
  disk.Set(FaultyDisk::Mode::Full);
  int coins = 0;
  for (int win = 0; win < 2; ++win) {
    gm->StartCurrentLevel();
    PlayerController::Ins()->characterEvent->GameWin();
    StepSeconds(0.6);
    gm->GetUiController()->UiWin->OnClickBtnNoThank();
    StepSeconds(1.0);
    // Compared with the total after the previous win, so the second win must pay as well as the
    // first.
    EXPECT_GT(gm->GetProfile()->GetGold(), coins) << "the win pays although the disk is full";
    coins = gm->GetProfile()->GetGold();
  }
  auto* dialog = PopupDialogCanvas::Instance(*world);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsShow());
  EXPECT_EQ(dialog->text->text(), "Progress cannot be saved!");
  nlohmann::json status;
  GameBoot::StatusFields(*world, status);
  EXPECT_NE(status["saveProblem"].get<std::string>().find("progress cannot be saved"), std::string::npos) << status.dump();
  std::string record = gm->GetDataLevel()->ToJson();

  disk.Set(FaultyDisk::Mode::Fine);
  // A new change once there is room. The status is read straight after it with no frame stepped
  // between, so this change itself has to clear the problem.
  gm->GetProfile()->AddKey(1, "");
  // Emptied so that the earlier saveProblem cannot linger and be read again.
  status = {};
  GameBoot::StatusFields(*world, status);
  EXPECT_EQ(status["saveProblem"], "");
  Restart();
  Step(30);
  gm = GameManager::Instance();
  // The coins were won while the disk was full, so this shows that the held-back progress landed
  // and not just the new key.
  EXPECT_EQ(gm->GetProfile()->GetGold(), coins);
  EXPECT_EQ(gm->GetDataLevel()->ToJson(), record);
  world.reset();  // its files close through the faulty disk, which must still be there
}

TEST_F(BootTest, ASecondGameOnTheSameFolderIsRefused) {
  BootOnDisk();
  // A second engine in the same process, while the fixture's world still runs and holds the
  // folder.
  engine::Engine second(2);
  GameBootOptions o;
  o.dataDir = DataDir();
  EXPECT_FALSE(GameBoot::Start(second, o));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is in use by another running game"));
  EXPECT_EQ(second.Service<engine::SettingsStore>(), nullptr) << "it never opened the save";
}

// A save folder that cannot be written (a write-protected card, a folder of someone else's):
// the game starts and plays, and says once that nothing will be kept.
TEST_F(BootTest, AReadOnlyFolderPlaysAndSaysProgressCannotBeSaved) {
  const std::filesystem::path folder = DataDir() / "ro";
  SmallDisk disk(folder, 256 * 1024);
  // A mounted small disk is made read-only as a whole. Without a mount the folder's mode has to
  // do: read and execute let the owner list and enter it but not create files. Root ignores those
  // bits, so there the test is skipped.
  if (disk.mounted()) {
    ASSERT_TRUE(disk.SetReadOnly(true));
  } else if (::geteuid() == 0) {
    GTEST_SKIP() << "as root a mode bit does not stop writes, and " << disk.why();
  } else {
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  }
  GameBootOptions o;
  o.dataDir = folder;
  ASSERT_TRUE(GameBoot::Start(*world, o));
  // A folder that cannot be written must not be reported as one that another game is using.
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "close the other game"));
  Step(400);
  GameManager* gm = GameManager::Instance();
  gm->StartCurrentLevel();
  PlayerController::Ins()->characterEvent->GameWin();
  StepSeconds(0.6);
  gm->GetUiController()->UiWin->OnClickBtnNoThank();
  StepSeconds(1.0);
  EXPECT_GT(gm->GetProfile()->GetGold(), 0) << "the win pays in memory";
  auto* dialog = PopupDialogCanvas::Instance(*world);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->text->text(), "Progress cannot be saved!");
  nlohmann::json status;
  GameBoot::StatusFields(*world, status);
  EXPECT_NE(status["saveProblem"].get<std::string>(), "") << status.dump();
  // The world goes first, while its folder is still read-only. The mode is then restored, since
  // entries of a folder without the write bit cannot be deleted.
  world.reset();
  if (!disk.mounted()) std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

// Something that is not a file where the boot reads one (a FIFO would hold the read for
// ever): each is refused by name and the game starts all the same.
TEST_F(BootTest, AFifoOrFolderWhereAFileIsReadIsRefusedByName) {
  const struct {
    const char* name;
    bool folder;
    const char* said;
  } cases[] = {
      {"services.json", false, "services.json: is a FIFO, not a regular file"},
      {"ad_network.json", false, "ad_network.json: is a FIFO, not a regular file"},
      {"notifications.json", false, "notifications.json: is a FIFO, not a regular file"},
      {"remote_config.json", false, "remote_config.json: is a FIFO, not a regular file"},
      {"settings.db", false, "is a FIFO, not a regular file"},
      {"settings.db", true, "is a folder, not a regular file"},
      {"options.json", false, "options.json: is a FIFO, not a regular file"},  // given as --services
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.folder ? " (folder)" : ""));
    world = std::make_unique<engine::Engine>(7);
    const std::filesystem::path folder = DataDir() / "d";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (c.folder)
      std::filesystem::create_directory(folder / c.name);
    else
      ASSERT_EQ(::mkfifo((folder / c.name).c_str(), 0644), 0);
    // The settings.db texts carry no file name, so a services.json message left from an earlier
    // case would match them too.
    log.Clear();
    GameBootOptions o;
    o.dataDir = folder;
    o.ads = true;
    // The one name in the table that is handed to the boot; the others are just placed in the data
    // folder.
    if (std::string(c.name) == "options.json") o.servicesFile = folder / c.name;
    ASSERT_TRUE(GameBoot::Start(*world, o));
    Step(30);
    // Either level will do: what counts is that the entry is reported.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.said) || log.Contains(engine::LogLevel::Warning, c.said));
    // Closes this case's files before the next round deletes the folder under them.
    world.reset();
  }
}

// A level folder's entry that is not a file is named, and keeps its place as a bad file does.
TEST_F(BootTest, ALevelThatIsAFifoIsNamedAndKeepsItsPlace) {
  const std::filesystem::path levels = DataDir() / "levels";
  std::filesystem::create_directories(levels);
  for (const auto& entry : std::filesystem::directory_iterator(GameBoot::DefaultLevelsDir()))
    std::filesystem::copy_file(entry.path(), levels / entry.path().filename());
  // mkfifo fails on a path that exists, so the copied file has to go first.
  std::filesystem::remove(levels / "level_002.json");
  ASSERT_EQ(::mkfifo((levels / "level_002.json").c_str(), 0644), 0);
  std::filesystem::remove(levels / "level_003.json");
  std::filesystem::create_directory(levels / "level_003.json");
  GameBootOptions o;
  o.dataDir = DataDir() / "d";
  o.levelsDir = levels;
  ASSERT_TRUE(GameBoot::Start(*world, o));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "level_002.json: is a FIFO, not a regular file"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "level_003.json: is a folder, not a regular file"));
  // Both spoiled entries still count as normal levels, so level 4 and those after it keep their
  // numbers.
  EXPECT_EQ(LevelLoader::List(levels).normal.size(), LevelLoader::List(GameBoot::DefaultLevelsDir()).normal.size());
}

}  // namespace
}  // namespace hdtest
