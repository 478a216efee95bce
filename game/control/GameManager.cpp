/*
 * Takes the player from launch through level after level. It keeps the level record, turns it into
 * a scene index, loads that scene beside the main one and moves the state machine as the run goes
 * on. LoadLevel drops the current level and starts an async load; OnLevelFinishedLoading takes
 * over with the new level's manager, while a refused scene leads to the nearest other one. On a
 * win, EndCurrentLevel advances the record through IncreaseLevel, so the next LoadLevel picks the
 * new level. The state machine gets no updates while no level is set.
 */
#include "game/control/GameManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/tween/TweenManager.h"
#include "game/ads/AdManager.h"
#include "game/audio/SoundManager.h"
#include "game/control/GameFSM.h"
#include "game/control/LevelManager.h"
#include "game/crowd/CameraController.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/PlayerController.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/kit/DateTime.h"
#include "game/kit/Helper.h"
#include "game/kit/Yielders.h"
#include "game/screens/MoveCoinUI.h"
#include "game/screens/PopupDialogCanvas.h"
#include "game/screens/UISetting.h"
#include "game/screens/UiController.h"
#include "game/screens/UiMainLobby.h"
#include "game/services/Analytics.h"
#include "game/vocab/Saturating.h"

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

PlayerDataManager* GameManager::GetPlayerDataManager() const { return playerDataManager.Get(); }
CameraController* GameManager::MainCamera() const { return mainCamera.Get(); }
UiController* GameManager::GetUiController() const { return uiController.Get(); }
LevelManager* GameManager::CurrentLevelManager() const { return currentLevelManager_.Get(); }

// Before Awake has made the state machine, the answer is LOBBY.
GameState GameManager::CurrentGameState() const { return gameStateController_ ? gameStateController_->CurrentGameState : GameState::LOBBY; }

engine::Transform* GameManager::LevelRoot() const {
  LevelManager* lm = currentLevelManager_.Get();
  return lm ? lm->transform() : nullptr;
}

engine::Transform* GameManager::CoinHolder() const { return parentCoin.Get(); }

engine::GameObject* GameManager::SteerHint() const {
  UiController* ui = uiController.Get();
  return ui ? ui->UITut.Get() : nullptr;
}

bool GameManager::HasLevel() const { return currentLevelManager_.Get() != nullptr; }

void GameManager::MarkLevelWon() {
  if (LevelManager* lm = currentLevelManager_.Get()) lm->StartLevel();
}

void GameManager::MarkLevelLost() {
  if (LevelManager* lm = currentLevelManager_.Get()) lm->SetGameLose();
}

void GameManager::Awake() {
  instance_ = engine::Ref<GameManager>(this);
  // The lambda asks Instance() at each call instead of capturing this, so it holds no pointer to
  // this object.
  GameContext::Serve([]() -> GameContext* { return Instance(); });
  gameStateController_ = std::make_unique<GameFSM>(*this);
  runPause_ = std::make_unique<RunPause>(engine());
  PlayerDataManager* data = playerDataManager.Get();
  if (!data) {
    // Every later step reads the save; stop here instead of failing somewhere else.
    engine::Log::Error("GameManager: no PlayerDataManager is set; the game cannot start");
    SetEnabled(false);
    return;
  }
  profile_ = std::make_unique<Profile>(*data);
  engine().GetSystem<engine::TweenManager>();
  engine::Log::SetEnabled(false);
  dataLevel_ = data->GetDataLevel();
}

// The three values are build indices of each kind's first scene. Index 0 is the main scene, so a
// start below 1 means that a bonus or tutorial kind is not configured.
void GameManager::SetLevelSlots(const LevelSlots& slots) {
  bonusStartIndex = slots.bonusStartIndex;
  tutorialStartIndex = slots.tutorialStartIndex;
  levelStartIndex = slots.levelStartIndex;
}

void GameManager::Start() {
  if (AdManager* ads = AdManager::Instance()) ads->Init();
  LoadFirstLevel();
  if (CameraController* cam = mainCamera.Get()) cam->Init();
  PlayerDataManager* data = playerDataManager.Get();
  if (!data) return;
  SetNewMission();
  UISetting::ApplyTextSize(engine(), data->GetTextSizeSetting());
  // Runs once per save: the stored flag keeps later launches from repeating the unlock of skin 0
  // and pet 0.
  if (data->GetInt("isFirstOpen") == 0) {
    data->SetInt("isFirstOpen", 1);
    data->SetInt(PlayerDataManager::KeyUnlock(TypeEquipment::SKIN, 0), 1);
    data->SetUnlockSkin(TypeEquipment::PET, 0);
  }
}

void GameManager::LoadFirstLevel() {
  try {
    LoadLevel();
  } catch (const std::out_of_range& e) {
    // Refusing here would stop the game on every launch: rebuild the record from what else is stored.
    engine::Log::Warning(fmt::format("The stored level record has an unknown level kind ({}); rebuilding it", e.what()));
    if (PlayerDataManager* data = playerDataManager.Get()) dataLevel_ = data->RecoverDataLevel();
    // This second try is outside the try block, so RecoverDataLevel has to return a kind that
    // GetCurrentLevelBuildIndex knows; otherwise the exception leaves Start.
    LoadLevel();
  }
}

void GameManager::Update() {
  // Between LoadLevel's reset and OnLevelFinishedLoading there is no level manager, so state
  // actions do not run against a level that is being unloaded. The save watch below runs
  // regardless.
  if (currentLevelManager_ && gameStateController_) gameStateController_->Update();
  WatchSaving();
}

void GameManager::WatchSaving() {
  auto* store = engine().Service<engine::SettingsStore>();
  bool failing = store && !store->saveProblem().empty();
  // Once each time saving stops; the store keeps the progress and retries by itself.
  if (failing && !savingFailedShown_)
    if (auto* dialog = PopupDialogCanvas::Instance(engine())) dialog->Show("dialog.save_failed");
  // Cleared as soon as saving works again, so a later failure brings the dialog back.
  savingFailedShown_ = failing;
  // What the store or the data found wrong and mended: each told once, newest on top.
  if (store && store->saveNotices().size() > saveNoticesShown_)
    if (auto* dialog = PopupDialogCanvas::Instance(engine())) {
      dialog->Show(store->saveNotices().back());
      // The count moves on only after a dialog was there to show the notice; until then the next
      // frame tries again.
      saveNoticesShown_ = store->saveNotices().size();
    }
}
void GameManager::LateUpdate() {
  if (currentLevelManager_ && gameStateController_) gameStateController_->LateUpdate();
}
void GameManager::FixedUpdate() {
  if (currentLevelManager_ && gameStateController_) gameStateController_->FixedUpdate();
}

void GameManager::LoadLevel() {
  if (!dataLevel_) return;
  // While this is set, InRun is false and QuitRun does nothing, so a load in progress cannot be
  // paused or started over from there.
  isLevelLoading_ = true;
  auto& scenes = engine().scenes();
  // The main scene sits at position 0 and stays loaded; position 1 holds the level being replaced.
  if (dataLevel_->level != 0 && scenes.sceneCount() > 1) scenes.UnloadSceneAsync(scenes.GetSceneAt(1));
  currentLevelManager_.Reset();
  // Not a plain lookup: it can correct the record, or advance and save it when the stored kind has
  // no scene.
  int index = GetCurrentLevelBuildIndex();
  int count = scenes.sceneCountInBuildSettings();
  // With 13 scenes and normal levels from index 3, there are 10 normal levels. A stored level 15
  // gives index 17, which becomes 12, the scene of level 10.
  if (index >= count && count > 1) {
    // Progress past the shipped levels (an older build, a hand-edited save): play the last
    // level there is and keep the stored number, so a later build with more levels resumes it.
    engine::Log::Warning(fmt::format("Level {} has no scene (the build has {} normal levels); playing {} and keeping the stored level",
                                     dataLevel_->level, count - levelStartIndex, scenes.SceneName(count - 1)));
    index = count - 1;
  }
  LoadLevelScene(index);
}

void GameManager::LoadLevelScene(int index) {
  auto& scenes = engine().scenes();
  // Index 0 is refused as well, since it is the main scene, which is already loaded.
  if (index <= 0 || index >= scenes.sceneCountInBuildSettings()) {
    engine::Log::Error("No valid scenes found!");
    LevelLoadFailed();
    return;
  }
  auto op = scenes.LoadSceneAsync(index, engine::LoadSceneMode::Additive);
  if (UiController* ui = uiController.Get()) ui->OpenLoading(true);
  // Only a failed load is handled here; a successful one continues in OnLevelFinishedLoading. The
  // Ref covers the case that this manager is gone before the load completes.
  op->OnCompleted([self = engine::Ref<GameManager>(this), index](engine::AsyncOperation& done) {
    GameManager* gm = self.Get();
    if (!gm || done.succeeded()) return;
    // The loader has named the file and the reason; play the nearest level that builds.
    gm->refusedScenes_.push_back(index);
    // Each retry picks a scene not yet in refusedScenes_, so the chain of failures must end, at
    // the latest when -1 comes back.
    int next = gm->NearestPlayableScene(index);
    auto& list = gm->engine().scenes();
    if (next < 0) {
      engine::Log::Error(fmt::format("Level scene {} could not be built and no other level builds", list.SceneName(index)));
      gm->LevelLoadFailed();
      return;
    }
    engine::Log::Warning(fmt::format("Level scene {} could not be built; playing {} instead", list.SceneName(index), list.SceneName(next)));
    gm->LoadLevelScene(next);
  });
}

// Searches outward from `index` by growing distance, skipping refused scenes. With 9 scenes,
// normal levels from 5 and scene 6 refused, it tries 5, then 7, then 8. Only if no normal level is
// left does the second pass go down to 1, which still leaves out the main scene.
int GameManager::NearestPlayableScene(int index) const {
  int count = engine().scenes().sceneCountInBuildSettings();
  auto usable = [&](int i, int lowest) {
    return i >= lowest && i < count && std::find(refusedScenes_.begin(), refusedScenes_.end(), i) == refusedScenes_.end();
  };
  // A normal level first (below, then above), then any level at all.
  for (int lowest : {std::max(levelStartIndex, 1), 1})
    for (int d = 1; d < count; ++d) {
      if (usable(index - d, lowest)) return index - d;
      if (usable(index + d, lowest)) return index + d;
    }
  return -1;
}

// Ends the load without a level: the loading screen closes and the lobby state is entered while
// currentLevelManager_ stays empty.
void GameManager::LevelLoadFailed() {
  isLevelLoading_ = false;
  if (UiController* ui = uiController.Get()) ui->OpenLoading(false);
  gameStateController_->ChangeState(GameState::LOBBY);
}

void GameManager::OnLevelFinishedLoading(LevelManager* levelManager) {
  // Pauses still held from the previous run are dropped so that the new level does not start
  // paused.
  runPause_->ReleaseAll();
  // Set before the state change so that the lobby's enter calls can already find the new level.
  currentLevelManager_ = engine::Ref<LevelManager>(levelManager);
  gameStateController_->ChangeState(GameState::LOBBY);
  UiController* ui = uiController.Get();
  if (ui) ui->OpenLoading(false);
  isLevelLoading_ = false;
  if (ui)
    if (UiMainLobby* lobby = ui->UiMainLobby.Get()) lobby->Show(true, true);
}

void GameManager::StartCurrentLevel() {
  Analytics::LogTapToPlay();
  gameStateController_->ChangeState(GameState::IN_GAME);
}

void GameManager::EndCurrentLevel(LevelResult result) {
  // The result state comes first because EndgameAction's enter call reads the number of the level
  // just played. A loss leaves the record alone, so the same level is loaded next.
  gameStateController_->ChangeState(GameState::END_GAME);
  if (result == LevelResult::Win) IncreaseLevel();
}

namespace {
constexpr float kEndgameDelay = 0.5f;  // seconds from the decision to the result
}  // namespace

void GameManager::DelayedEndgame(LevelResult result) { StartCoroutine(DelayedEndgameRoutine(result)); }

// The routine made here must stay unstarted: run past its wait, it would end the level as a win
// and advance the record.
void GameManager::PrepareDelayedEndgame() {
  (void)Yielders::Get(kEndgameDelay);
  (void)DelayedEndgameRoutine(LevelResult::Win);  // made and dropped unstarted
}

engine::Routine GameManager::DelayedEndgameRoutine(LevelResult result) {
  co_await Yielders::Get(kEndgameDelay);
  EndCurrentLevel(result);
}

void GameManager::Revive() {
  if (LevelManager* lm = currentLevelManager_.Get()) lm->Revive();
  // Goes to the state directly because ChangeState returns early for REVIVE. CurrentGameState
  // therefore keeps its earlier value.
  gameStateController_->ChangeToState(gameStateController_->reviveGameState);
  if (SoundManager* sound = SoundManager::Instance(engine())) sound->PlaySoundRevive();
}

void GameManager::Pause() { engine().time().timeScale = 0.0f; }
void GameManager::Resume() { engine().time().timeScale = 1.0f; }

// The state stays IN_GAME during the delay before the result, so isGameOver is checked too; a run
// already decided does not count and cannot be paused.
bool GameManager::InRun() const {
  if (!gameStateController_ || gameStateController_->CurrentGameState != GameState::IN_GAME || isLevelLoading_) return false;
  PlayerController* pc = PlayerController::Ins();
  CharacterEvent* ev = pc ? pc->characterEvent.Get() : nullptr;
  return ev && !ev->isGameOver;
}

void GameManager::PauseRun() {
  UiController* ui = uiController.Get();
  UICanvas* panel = ui ? ui->UIPause.Get() : nullptr;
  if (panel && InRun() && !panel->IsShow()) panel->Show(true, false);
}

void GameManager::TogglePause() {
  UiController* ui = uiController.Get();
  UICanvas* panel = ui ? ui->UIPause.Get() : nullptr;
  if (!panel || !panel->IsShow()) return PauseRun();
  // The settings panel may be open along with the pause panel, so it is hidden first; the back
  // press then goes to the pause panel itself.
  if (UICanvas* setting = ui->UISetting.Get(); setting && setting->IsShow()) setting->Show(false, false);
  panel->OnBackPressed();
}

void GameManager::QuitRun() {
  // The record is not advanced, so LoadLevel starts the same level again. Unlike InRun, this does
  // not ask about the crowd or isGameOver.
  if (gameStateController_ && gameStateController_->CurrentGameState == GameState::IN_GAME && !isLevelLoading_) LoadLevel();
}

void GameManager::OnApplicationPause(bool paused) {
  // Under a full-screen ad the game already stands still, and the ad decides what follows.
  if (paused && !engine().suspended()) PauseRun();
}

void GameManager::AddAdsReward(std::function<void()> reward, std::string_view placement) {
  AdManager* ads = AdManager::Instance();
  // This starting value is what the popup reports when there is no AdManager. The reward runs only
  // from the callback given to ShowAdsReward, not from the returned status.
  RewardAdStatus status = RewardAdStatus::NoVideoNoInterstitialReward;
  if (ads)
    status = static_cast<RewardAdStatus>(ads->ShowAdsReward(
        [reward = std::move(reward)](int) {
          if (reward) reward();
        },
        placement, true));
  PopupDialogCanvas::ShowAdStatus(engine(), status);
}

void GameManager::ShowInterAds(std::string_view placement) {
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial(placement, ShowType::INTERSTITIAL);
}
void GameManager::ShowInterAdsEndGame(std::string_view placement) {
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial(placement, ShowType::INTERSTITIAL);
}
void GameManager::LoadBannerAds() {
  if (AdManager* ads = AdManager::Instance()) ads->ShowBanner(1);
}

void GameManager::SetNewMission() {
  PlayerDataManager* data = playerDataManager.Get();
  // Stops here while the stored time still counts as the same day, leaving mission progress and
  // that time untouched. Otherwise missions 0 to 4 are cleared and the current time is stored for
  // the next check.
  if (!data || !Helper::CheckNewDayOrClockBack(data->GetTimeLoginUIMission())) return;
  for (int i = 0; i <= 4; ++i) {
    data->SetMission(i, 0);
    data->SetMissionDone(i, 0);
  }
  data->SetTimeLoginUIMission(DateTime::Now().ToString());
}

void GameManager::CreateCoinUI(int numCoin) {
  if (!coinUI || !*coinUI) return;
  engine::Transform* parent = parentCoin.Get();
  // Makes one coin more than numCoin: 5 gives 6 coins, and 0 still gives one.
  for (int i = 0; i < numCoin + 1; ++i)
    if (engine::GameObject* coin = engine().Instantiate(*coinUI, parent))
      if (auto* move = coin->GetComponent<MoveCoinUI>()) move->posDich = imgCoin;
}

// ---- level sequence ----

int GameManager::KindSceneIndex(const DataLevel& r) const {
  int start = r.levelType == LevelType::Tutorial ? tutorialStartIndex : bonusStartIndex;
  if (start < 1) return -1;
  // A kind's slots run up to the next configured kind's first scene.
  int end = levelStartIndex;
  if (r.levelType == LevelType::Bonus && tutorialStartIndex > start) end = std::min(end, tutorialStartIndex);
  int index = Saturating::Add(start - 1, std::max(r.level, 1));
  return index < end ? index : -1;
}

int GameManager::GetCurrentLevelBuildIndex() {
  if (!dataLevel_) return -1;
  DataLevel& r = *dataLevel_;
  // Goes round at most once: when KindSceneIndex finds no scene, IncreaseLevel turns either kind
  // into a normal level. An unknown kind throws, which LoadFirstLevel catches at launch.
  while (r.levelType != LevelType::NormalLevel) {
    if (r.levelType != LevelType::Tutorial && r.levelType != LevelType::Bonus)
      throw std::out_of_range(fmt::format("levelType {}", EnumText(r.levelType)));
    int index = KindSceneIndex(r);
    if (index >= 1) {
      // A level number below the kind's first scene cannot be advanced from: read it as the first.
      if (r.level < 1) {
        engine::Log::Warning(fmt::format("Level {} of kind {} has no scene; using the first", r.level, EnumName(r.levelType)));
        r.level = 1;
      }
      return index;
    }
    // This kind is not configured, or the record is past its slots: move on to a normal level.
    IncreaseLevel();
  }
  if (r.level < 1) {
    engine::Log::Warning(fmt::format("Normal level {} has no scene; using level 1", r.level));
    r.level = 1;
  }
  // Level 1 maps to levelStartIndex itself. The upper end is not checked here; LoadLevel brings an
  // index past the build list back to the last scene.
  int index = Saturating::Add(r.level, levelStartIndex - 1);
  if (index > 0) return index;
  // Reached when the configured start is too low to give a usable index, such as start 0 with
  // level 1; the first scene after the main one is used.
  if (engine().scenes().sceneCountInBuildSettings() > 1) return 1;
  engine::Log::Error("There are no level scenes!");
  return -1;
}

// Changes the record in place and saves it at the end. An unknown kind throws before anything is
// changed or saved.
void GameManager::IncreaseLevel() {
  if (!dataLevel_) return;
  DataLevel& r = *dataLevel_;
  switch (r.levelType) {
    case LevelType::NormalLevel:
    case LevelType::Bonus:
      r.levelCountToBonus = Saturating::Add(r.levelCountToBonus, -1);
      r.level = GetNextNormalLevel();
      // Ours, kept on purpose: nothing schedules bonus levels, so after one the normal sequence goes on.
      r.levelType = LevelType::NormalLevel;
      break;
    case LevelType::Tutorial: {
      int index = KindSceneIndex(r);
      // True while another tutorial scene follows. With tutorials at 3 and 4 and normal levels
      // from 5, level 1 goes on to level 2, and level 2 ends the tutorials.
      if (index >= 1 && index + 1 < levelStartIndex) {
        r.level = Saturating::Add(r.level, 1);
      } else {
        // The shared step below adds 1, so the first normal level is displayed as 1.
        r.displayLevel = 0;
        r.level = 1;
        r.levelType = LevelType::NormalLevel;
      }
      break;
    }
    default: throw std::out_of_range(fmt::format("levelType {}", EnumText(r.levelType)));
  }
  r.isKeyCollected = false;
  r.displayLevel = Saturating::Add(r.displayLevel, 1);
  if (PlayerDataManager* data = playerDataManager.Get()) data->SetDataLevel(r);
}

// Continues from the highest level reached, not the one just played: until all n normal levels are
// reached, the answer is one past that. After that, levels come at random from loopLevels, each
// entry being removed as it is drawn and the list refilled once empty.
int GameManager::GetNextNormalLevel() {
  int m = playerDataManager ? playerDataManager->GetMaxLevelReached() : 1;
  int n = engine().scenes().sceneCountInBuildSettings() - levelStartIndex;
  if (m < n) return m + 1;
  // A loop start beyond the last level is pulled back to it. With no normal levels the result is
  // -1, which GetCurrentLevelBuildIndex later reads as level 1.
  if (loopLevelMin > n) {
    loopLevelMin = n;
    if (n <= 0) return -1;
  }
  if (loopLevels.empty())
    for (int v = loopLevelMin; v <= n; ++v) loopLevels.push_back(v);
  if (loopLevels.empty()) return -1;
  int i = engine().random().Range(0, static_cast<int>(loopLevels.size()));
  int v = loopLevels[static_cast<size_t>(i)];
  loopLevels.erase(loopLevels.begin() + i);
  // The drawn entry is shifted by one and wraps round. With loopLevelMin 4 and n 10, a drawn 4
  // gives 5 and a drawn 10 gives 4, so the results still cover 4 to 10.
  int r = v + 1;
  return r > n ? loopLevelMin : r;
}
