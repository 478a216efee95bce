/*
 * Drives the booted game from the lobby through a run to the win or lose screen and on to the next
 * level, checking the saved record, the loaded scene and the wallet along the way. Most tests fill
 * a memory store first, boot on it, step until the level has reported in and only then touch the
 * crowd or the screens, because these depend on a loaded level. Others call the level sequence
 * directly, without playing. Tests that need several starts replace the fixture's world, so
 * pointers from an earlier world must not be kept.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "GameFixture.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/CharacterMovement.h"
#include "game/crowd/MapManager.h"
#include "game/kit/DateTime.h"
#include "game/kit/fsm/FSMAction.h"
#include "game/kit/fsm/FSMState.h"
#include "game/screens/PopupDialogCanvas.h"
#include "game/screens/UiController.h"
#include "game/screens/UiLose.h"
#include "game/screens/UiMainLobby.h"
#include "game/screens/UiWin.h"

namespace hdtest {
namespace {

class GameManagerTest : public GameFixture {};

TEST_F(GameManagerTest, BootsIntoTheTutorialLobby) {
  Boot();
  EXPECT_EQ(world->scenes().sceneCountInBuildSettings(), 54);
  EXPECT_EQ(fsm()->GetCurrentState(), -1) << "no state before the level reports in";
  ASSERT_TRUE(StepUntilLevel());
  EXPECT_EQ(fsm()->GetCurrentState(), static_cast<int>(GameState::LOBBY));
  EXPECT_EQ(fsm()->CurrentGameState, GameState::LOBBY);
  EXPECT_EQ(LevelScene(), 3);
  EXPECT_FALSE(gm()->GetUiController()->Loading->activeSelf());
  EXPECT_TRUE(gm()->GetUiController()->UiMainLobby->IsShow());
  // The crowd() helper goes through this singleton, so it has to belong to the level that is
  // loaded now.
  EXPECT_EQ(PlayerController::Ins(), gm()->CurrentLevelManager()->playerController.Get());
  EXPECT_EQ(crowd()->LiveCount(), 1);
}

TEST_F(GameManagerTest, FirstStartUnlocksAndResetsMissions) {
  store = std::make_shared<engine::MemorySettingsStore>();
  // No TimeLoginUIMission is stored beside these leftovers, so the start counts as a new day and
  // sets both back to 0.
  store->SetInt("MISSON2", 4);
  store->SetInt("MISSON_DONE1", 1);
  Boot(store);
  Step();
  EXPECT_EQ(store->GetInt("isFirstOpen"), 1);
  EXPECT_EQ(store->GetInt("DataTypeSkinSKIN0"), 1);
  // The default of -1 tells a key that was never written from a stored 0. SKIN must stay
  // unwritten, while PET and SKILL below hold a real 0.
  EXPECT_EQ(store->GetInt("DataEquipSkinSKIN", -1), -1) << "skin 0 is owned, not equipped";
  EXPECT_EQ(store->GetInt("DataTypeSkinPET0"), 1);
  EXPECT_EQ(store->GetInt("DataEquipSkinPET", -1), 0);
  EXPECT_EQ(store->GetInt("DataTypeSkinSKILL0"), 1);
  EXPECT_EQ(store->GetInt("DataEquipSkinSKILL", -1), 0);
  EXPECT_EQ(store->GetInt("MISSON2"), 0);
  EXPECT_EQ(store->GetInt("MISSON_DONE1"), 0);
  EXPECT_FALSE(store->GetString("TimeLoginUIMission").empty());
}

TEST_F(GameManagerTest, SecondStartTheSameDayKeepsMissions) {
  store = std::make_shared<engine::MemorySettingsStore>();
  // Today's stamp is the difference from the first-start test: the same MISSON2 value of 4 is
  // cleared there and kept here.
  store->SetString("TimeLoginUIMission", DateTime::Now().ToString());
  store->SetInt("MISSON2", 4);
  Boot(store);
  Step();
  EXPECT_EQ(store->GetInt("MISSON2"), 4);
}

// Counts the lobby state's frame calls next to the real lobby action.
class CountingAction : public Common::FSM::FSMAction {
 public:
  using FSMAction::FSMAction;
  void OnUpdate() override { ++updates; }
  void OnLateUpdate() override { ++lates; }
  void OnFixedUpdate() override { ++fixeds; }
  int updates = 0, lates = 0, fixeds = 0;
};

TEST_F(GameManagerTest, NoFrameCallsWhileALevelLoads) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  CountingAction probe(fsm()->lobbyGameState);
  fsm()->lobbyGameState->AddAction(&probe);
  Step(3);
  EXPECT_EQ(probe.updates, 3);
  EXPECT_EQ(probe.lates, 3);
  // Only the frame calls are tied one to one to Step; fixed updates just have to have run, so that
  // their standstill below means something.
  EXPECT_GT(probe.fixeds, 0);
  gm()->LoadLevel();
  EXPECT_TRUE(gm()->IsLevelLoading());
  // The counts are taken after LoadLevel, so the single Step below lies wholly inside the loading
  // time.
  int updates = probe.updates, fixeds = probe.fixeds;
  Step();
  EXPECT_EQ(probe.updates, updates);
  EXPECT_EQ(probe.fixeds, fixeds);
  ASSERT_TRUE(StepUntilLevel());
  Step();
  EXPECT_GT(probe.updates, updates);
  // The probe lives on this function's stack while the state lives on in the world, so it must be
  // taken out before the test returns.
  fsm()->lobbyGameState->RemoveAction(&probe);
}

TEST_F(GameManagerTest, WinPaysTheFormulaAndAdvancesOnce) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  gm()->StartCurrentLevel();
  EXPECT_EQ(fsm()->CurrentGameState, GameState::IN_GAME);
  crowd()->countNow = 3;
  crowd()->powerNow = 10;
  PlayerController::Ins()->characterEvent->GameWin();
  // The two waits straddle the half-second delay: 0.45 s is still in the run, 0.55 s is past its
  // end.
  StepSeconds(0.45);
  EXPECT_EQ(fsm()->CurrentGameState, GameState::IN_GAME) << "the level ends 0.5 s later";
  StepSeconds(0.1);
  EXPECT_EQ(fsm()->CurrentGameState, GameState::END_GAME);
  UiWin* win = gm()->GetUiController()->UiWin.Get();
  EXPECT_TRUE(win->IsShow());
  // The payout is 100 for the win, 8 for each of the 3 monsters and 1 for each of the 10 hours:
  // 100 + 24 + 10 = 134.
  EXPECT_EQ(win->Gold(), 134);
  DataLevel r = *gm()->GetDataLevel();
  // The record has already moved from the tutorial to normal level 1 and is stored, before the
  // player presses anything on the win screen.
  EXPECT_EQ(r.levelType, LevelType::NormalLevel);
  EXPECT_EQ(r.level, 1);
  EXPECT_EQ(r.displayLevel, 1);
  EXPECT_EQ(store->GetString("DataLevel"), r.ToJson());

  win->OnClickBtnNoThank();
  EXPECT_EQ(gm()->GetProfile()->GetGold(), 134);
  StepSeconds(0.6);
  EXPECT_EQ(AdManager::Instance()->lastInterstitialPlacement(), "end_game_win");
  ASSERT_TRUE(StepUntilLevel());
  EXPECT_EQ(LevelScene(), 4);
  EXPECT_EQ(world->scenes().sceneCount(), 2) << "the played level was unloaded";
  // Leaving the win screen and loading the next level must not advance the record a second time,
  // so it still shows 1.
  EXPECT_EQ(gm()->GetDataLevel()->displayLevel, 1);
}

TEST_F(GameManagerTest, LossOpensTheLoseScreenAndKeepsTheRecord) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  // The JSON text covers the whole record, so the comparison after the loss notices a change in
  // whichever field is stored.
  std::string before = gm()->GetDataLevel()->ToJson();
  gm()->StartCurrentLevel();
  PlayerController::Ins()->characterEvent->GameLose();
  PlayerController::Ins()->characterEvent->GameWin();  // ignored after a loss
  StepSeconds(0.6);
  EXPECT_EQ(fsm()->CurrentGameState, GameState::END_GAME);
  EXPECT_EQ(gm()->CurrentLevelManager()->Result(), LevelResult::Lose);
  EXPECT_TRUE(gm()->GetUiController()->UiLose->IsShow());
  EXPECT_FALSE(gm()->GetUiController()->UiWin->IsShow());
  EXPECT_EQ(gm()->GetDataLevel()->ToJson(), before);
  gm()->GetUiController()->UiLose->OnClickBtnRetry();
  ASSERT_TRUE(StepUntilLevel());
  EXPECT_EQ(LevelScene(), 3) << "retry loads the same level";
}

TEST_F(GameManagerTest, RewardWithoutVideoShowsTheDialog) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  bool paid = false;
  gm()->AddAdsReward([&] { paid = true; }, "video_upgrade_power");
  auto* dialog = PopupDialogCanvas::Instance(*world);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsShow());
  EXPECT_EQ(dialog->text->text(), "No Video!");
  // The callback is the payout itself, so it must not run when no video was played; the dialog
  // takes the place of the reward.
  EXPECT_FALSE(paid);
}

// The level sequence on the 54-scene build: main 0, bonus 1-2, tutorial 3, normal 4-53.
TEST_F(GameManagerTest, SequenceMovesFromTutorialToNormalLevels) {
  Boot();
  Step();
  EXPECT_EQ(gm()->GetCurrentLevelBuildIndexForTest(), 3);
  gm()->IncreaseLevel();
  // Every advance here lowers levelCountToBonus by one, to -1 now and to -2 after the next.
  EXPECT_EQ(gm()->GetDataLevel()->ToString(),
            "level: 1, levelType: NormalLevel, levelCountToBonus: -1, bonusStepInterstitialIndex: -1, bonusLevelIndex: 0, "
            "displayLevel: 1, isKeyCollected: False");
  // Normal level n sits at build index n + 3: level 1 is scene 4, level 2 is scene 5 and level 50
  // is the last, 53.
  EXPECT_EQ(gm()->GetCurrentLevelBuildIndexForTest(), 4);
  gm()->IncreaseLevel();
  EXPECT_EQ(gm()->GetDataLevel()->level, 2);
  EXPECT_EQ(gm()->GetDataLevel()->displayLevel, 2);
  EXPECT_EQ(gm()->GetDataLevel()->levelCountToBonus, -2);
  EXPECT_EQ(gm()->GetCurrentLevelBuildIndexForTest(), 5);
  EXPECT_EQ(data()->GetMaxLevelReached(), 2);
}

TEST_F(GameManagerTest, LoopBagReturnsEveryLoopLevelOncePerFilling) {
  Boot();
  Step();
  // A highest level of 50 means that all normal levels are played out, so the draws come from the
  // loop of levels 5 to 50. That is 46 levels, and 46 draws use up exactly one filling; the
  // multiset would show a level drawn twice.
  data()->SetInt("DataMaxLevelReached", 50);
  std::multiset<int> seen;
  for (int k = 0; k < 46; ++k) seen.insert(gm()->GetNextNormalLevelForTest());
  for (int v = 5; v <= 50; ++v) EXPECT_EQ(seen.count(v), 1u) << v;
  EXPECT_TRUE(gm()->loopLevels.empty());
  // A draw of 50 wraps to the first loop level.
  gm()->loopLevels = {50};
  EXPECT_EQ(gm()->GetNextNormalLevelForTest(), 5);
}

TEST_F(GameManagerTest, UnconfiguredTutorialGoesStraightToNormalLevelOne) {
  Boot();
  // A slot of 0 stands for "not configured". It is set before the first Step, so no level has been
  // loaded from the tutorial slot yet.
  gm()->tutorialStartIndex = 0;
  EXPECT_EQ(gm()->GetCurrentLevelBuildIndexForTest(), 4);
  // Asking for the build index also moved the record off the missing tutorial, so these checks
  // must follow that call.
  EXPECT_EQ(gm()->GetDataLevel()->levelType, LevelType::NormalLevel);
  EXPECT_EQ(gm()->GetDataLevel()->displayLevel, 1);
}

TEST_F(GameManagerTest, BadStoredRecordsStartFresh) {
  struct Case {
    const char* stored;
    const char* why;
  } cases[] = {
      {"not json", "not JSON"},
      {"{\"level\":\"7\"}", "wrong member type"},
      {"{\"level\":3,\"levelType\":9}", "unknown level kind"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    world = std::make_unique<engine::Engine>(7);
    auto s = std::make_shared<engine::MemorySettingsStore>();
    s->SetString("DataLevel", c.stored);
    // The log outlives the replaced world; clearing it makes the count of one warning below apply
    // to this record alone.
    log.Clear();
    Boot(s);
    ASSERT_TRUE(StepUntilLevel());
    // No highest level is stored here, so there is nothing to rebuild from and the record falls
    // back to its defaults, which boot into the tutorial.
    EXPECT_EQ(*gm()->GetDataLevel(), DataLevel{});
    EXPECT_EQ(LevelScene(), 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  }
}

// Stored records no sequence writes, and slots set to "not configured": each boots into a
// level and its next advance lands on a normal level.
TEST_F(GameManagerTest, EveryStoredRecordReachesAPlayableLevel) {
  struct Case {
    const char* stored;
    int maxReached;  // 0: not stored
    int bonusStart;  // -1: as booted
    int scene;       // the scene it boots into
    int nextLevel;   // the normal level after one advance
  } cases[] = {
      {R"({"level":1,"levelType":0})", 0, 0, 5, 3},             // bonus kind, bonus not configured
      {R"({"level":1,"levelType":0})", 0, -1, 1, 2},            // a real bonus level, then normal
      {R"({"level":99,"levelType":0})", 0, -1, 5, 3},           // past the bonus slots
      {R"({"level":2,"levelType":1})", 0, -1, 4, 2},            // past the only tutorial
      {R"({"level":-3,"levelType":1})", 0, -1, 3, 1},           // below the tutorial: read as the first
      {R"({"level":-5,"levelType":2})", 0, -1, 4, 2},           // a normal level below 1
      {R"({"level":2147483647,"levelType":2})", 0, -1, 53, 2},  // past the last level
      {R"({"level":3,"levelType":9})", 12, -1, 15, 13},         // unknown kind: rebuilt from the highest level
      {R"({"level":"x"})", 12, -1, 15, 13},                     // unreadable: rebuilt from the highest level
      {R"({"level":4294967296})", 7, -1, 10, 8},                // out of range: unreadable
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    world = std::make_unique<engine::Engine>(7);
    auto s = std::make_shared<engine::MemorySettingsStore>();
    s->SetString("DataLevel", c.stored);
    if (c.maxReached) s->SetInt("DataMaxLevelReached", c.maxReached);
    Boot(s);
    // The slot can be changed only after Boot has made the manager, and must be changed before the
    // steps that load the level.
    if (c.bonusStart >= 0) gm()->bonusStartIndex = c.bonusStart;
    ASSERT_TRUE(StepUntilLevel());
    EXPECT_EQ(LevelScene(), c.scene);
    gm()->IncreaseLevel();
    EXPECT_EQ(gm()->GetDataLevel()->levelType, LevelType::NormalLevel);
    // Where the record is rebuilt from a highest level of 12, it boots into normal level 12, scene
    // 12 + 3 = 15, and one advance gives 13. With 7 stored it is scene 10 and then level 8.
    EXPECT_EQ(gm()->GetDataLevel()->level, c.nextLevel);
    int index = gm()->GetCurrentLevelBuildIndexForTest();
    EXPECT_GE(index, gm()->levelStartIndex);
    EXPECT_LT(index, world->scenes().sceneCountInBuildSettings());
  }
}

TEST_F(GameManagerTest, MissingSaveManagerIsAClearErrorNotACrash) {
  // The manager is created by hand instead of through Boot, so nothing has given it a
  // PlayerDataManager.
  engine::GameObject* go = world->CreateGameObject("GameManager");
  auto* lone = go->AddComponent<GameManager>();
  Step(3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GameManager: no PlayerDataManager is set"));
  EXPECT_FALSE(lone->enabled());
  EXPECT_EQ(lone->GetDataLevel(), nullptr);
  // Both calls must return quietly although there is no record to work on, and -1 is then the
  // answer for "no level".
  lone->LoadLevel();
  lone->IncreaseLevel();
  EXPECT_EQ(lone->GetCurrentLevelBuildIndexForTest(), -1);
}

// The seed reaches the game's draws: the loop of played-out levels is drawn from it.
TEST_F(GameManagerTest, TheSeedDecidesTheLoopOrder) {
  auto draws = [&](uint64_t seed) {
    // Each call gets a new world and, through Boot, a fresh memory store, so the seed is the only
    // thing that differs between runs.
    world = std::make_unique<engine::Engine>(seed);
    Boot();
    Step();
    data()->SetInt("DataMaxLevelReached", 50);
    std::vector<int> out;
    for (int k = 0; k < 12; ++k) out.push_back(gm()->GetNextNormalLevelForTest());
    return out;
  };
  // Seed 1 is run twice: the different orders below prove something only if the same seed repeats
  // its own.
  auto one = draws(1);
  EXPECT_EQ(draws(1), one);
  EXPECT_NE(draws(2), one);
  EXPECT_NE(draws(99), one);
}

// A level looks the same each time it is played, whatever was drawn in between.
TEST_F(GameManagerTest, RetryKeepsTheLevelsLook) {
  auto s = std::make_shared<engine::MemorySettingsStore>();
  GameBoot::SaveAtNormalLevel(*s, 7);
  Boot(s);
  ASSERT_TRUE(StepUntilLevel(600));
  auto* map = world->FindObjectOfType<MapManager>();
  ASSERT_NE(map, nullptr);
  // The look is copied by value because the reload replaces the level; the map pointer is looked
  // up again after each load for the same reason.
  const int road = map->roadVariant;
  const float sky = map->skyRotation;
  std::set<std::pair<int, float>> looks;
  for (int retry = 0; retry < 4; ++retry) {
    // These draws move the world's shared generator on, so a look taken from its current state
    // would come out different on the retry.
    for (int k = 0; k < 7; ++k) world->random().NextU32();
    gm()->LoadLevel();
    ASSERT_TRUE(StepUntilLevel(600));
    map = world->FindObjectOfType<MapManager>();
    EXPECT_EQ(map->roadVariant, road);
    EXPECT_EQ(map->skyRotation, sky);
  }
  // and levels differ among themselves.
  for (int level = 1; level <= 12; ++level) {
    *gm()->GetDataLevel() = DataLevel{};
    // The record is edited in place, so LoadLevel loads the chosen level without the sequence
    // advancing.
    gm()->GetDataLevel()->levelType = LevelType::NormalLevel;
    gm()->GetDataLevel()->level = level;
    gm()->LoadLevel();
    ASSERT_TRUE(StepUntilLevel(600));
    map = world->FindObjectOfType<MapManager>();
    looks.insert({map->roadVariant, map->skyRotation});
  }
  // Two levels may share a look by chance, so twelve levels need only show more than two different
  // ones.
  EXPECT_GT(looks.size(), 2u);
}

// Numbers near the top of the range stop there: a rich player's win never wraps the wallet.
TEST_F(GameManagerTest, WinNearTheTopOfTheRangeSaturates) {
  auto s = std::make_shared<engine::MemorySettingsStore>();
  GameBoot::SaveAtNormalLevel(*s, 7);
  DataLevel r;
  r.levelType = LevelType::NormalLevel;
  r.level = 7;
  r.displayLevel = INT_MAX;
  s->SetString("DataLevel", r.ToJson());
  // Only 50 gold fits below the top, less than the 100 that a win pays before monsters and hours
  // are added.
  s->SetInt("GOLD", INT_MAX - 50);
  Boot(s);
  ASSERT_TRUE(StepUntilLevel(600));
  data()->SetMission(0, INT_MAX);
  gm()->StartCurrentLevel();
  // The crowd is set after the run has started. Its 49 monsters alone add 392 to the payout, and
  // the power is one short of the maximum.
  crowd()->countNow = 49;
  crowd()->powerNow = INT_MAX - 1;
  crowd()->ChangePowerDoor(1000);
  EXPECT_EQ(crowd()->powerNow, INT_MAX);
  PlayerController::Ins()->characterEvent->GameWin();
  StepSeconds(0.6);
  UiWin* win = gm()->GetUiController()->UiWin.Get();
  // 100 + 392 + INT_MAX does not fit an int, so the payout stops at INT_MAX, and the wallet does
  // the same when it is collected.
  EXPECT_EQ(win->Gold(), INT_MAX);
  EXPECT_EQ(gm()->GetDataLevel()->displayLevel, INT_MAX);
  win->OnClickBtnNoThank();
  EXPECT_EQ(gm()->GetProfile()->GetGold(), INT_MAX);
  EXPECT_EQ(data()->GetMission(0), INT_MAX);
}

}  // namespace
}  // namespace hdtest
