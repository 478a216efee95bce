/*
 * Drives the game from launch to level end: loads level scenes additively, passes the frame
 * callbacks to the state machine and works out which level comes next. LoadLevel drops the current
 * LevelManager and starts a load; OnLevelFinishedLoading takes the new one and enters LOBBY.
 * StartCurrentLevel then enters IN_GAME, and EndCurrentLevel enters END_GAME and advances the
 * record after a win. That record is shared with PlayerDataManager, and IncreaseLevel saves it.
 * Awake must come before Start, because it creates the state machine and fetches the record.
 */
#include "game/flow/GameManager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "game/ads/AdManager.h"
#include "game/audio/SoundManager.h"
#include "game/crowd/CameraController.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/flow/DateTime.h"
#include "game/flow/GameFSM.h"
#include "game/flow/Helper.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Yielders.h"
#include "game/screens/PopupDialogCanvas.h"
#include "game/screens/UiController.h"
#include "game/screens/UiMainLobby.h"
#include "game/services/Analytics.h"

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

PlayerDataManager* GameManager::GetPlayerDataManager() const { return playerDataManager.Get(); }
CameraController* GameManager::MainCamera() const { return mainCamera.Get(); }
UiController* GameManager::GetUiController() const { return uiController.Get(); }
LevelManager* GameManager::CurrentLevelManager() const { return currentLevelManager_.Get(); }

void GameManager::Awake() {
  instance_ = engine::Ref<GameManager>(this);
  gameStateController_ = std::make_unique<GameFSM>(*this);
  PlayerDataManager* data = playerDataManager.Get();
  if (!data) {
    engine::Log::Error("GameManager: no PlayerDataManager is set");
    return;
  }
  // Building the wallet also writes to the save: it grants skill 0 if missing and creates absent
  // coin and key entries at 0.
  profile_ = std::make_unique<Profile>(*data);
  engine().GetSystem<engine::TweenManager>();
  engine::Log::SetEnabled(false);
  dataLevel_ = data->GetDataLevel();
}

void GameManager::Start() {
  if (AdManager* ads = AdManager::Instance()) ads->Init();
  LoadFirstLevel();
  if (CameraController* cam = mainCamera.Get()) cam->Init();
  PlayerDataManager* data = playerDataManager.Get();
  if (!data) return;
  // Progress and done marks of slots 0 to 4 are cleared together. The time is stored last, so an
  // interrupted reset runs again.
  if (Helper::CheckNewDay(data->GetTimeLoginUIMission(), false)) {
    for (int i = 0; i <= 4; ++i) {
      data->SetMission(i, 0);
      data->SetMissionDone(i, 0);
    }
    data->SetTimeLoginUIMission(DateTime::Now().ToString());
  }
  // An absent key reads as 0, so this runs once per save. Skin 0 is written straight to its key,
  // which skips the equipping that SetUnlockSkin does for pet 0.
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
    // Refusing here would stop the game on every launch: start the record afresh instead.
    engine::Log::Warning(fmt::format("The stored level record has an unknown level kind ({}); starting a fresh record", e.what()));
    if (PlayerDataManager* data = playerDataManager.Get()) dataLevel_ = data->ResetDataLevel();
    LoadLevel();
  }
}

void GameManager::Update() {
  // No level manager means no ticks: the state machine stands still from LoadLevel's Reset until
  // OnLevelFinishedLoading.
  if (currentLevelManager_ && gameStateController_) gameStateController_->Update();
}
void GameManager::LateUpdate() {
  if (currentLevelManager_ && gameStateController_) gameStateController_->LateUpdate();
}
void GameManager::FixedUpdate() {
  if (currentLevelManager_ && gameStateController_) gameStateController_->FixedUpdate();
}

void GameManager::LoadLevel() {
  isLevelLoading_ = true;
  auto& scenes = engine().scenes();
  if (dataLevel_ && dataLevel_->level != 0 && scenes.sceneCount() > 1) scenes.UnloadSceneAsync(scenes.GetSceneAt(1));
  currentLevelManager_.Reset();
  int index = GetCurrentLevelBuildIndex();
  if (index > 0 && index < scenes.sceneCountInBuildSettings()) {
    auto op = scenes.LoadSceneAsync(index, engine::LoadSceneMode::Additive);
    if (UiController* ui = uiController.Get()) ui->OpenLoading(true);
    // A scene that refuses to build would otherwise leave the game loading for ever.
    op->OnCompleted([self = engine::Ref<GameManager>(this), index](engine::AsyncOperation& done) {
      // The engine reference, not a bare pointer, is captured, so a manager that is gone by the
      // time the load ends is skipped. Success needs nothing here.
      GameManager* gm = self.Get();
      if (!gm || done.succeeded()) return;
      engine::Log::Error(fmt::format("Level scene {} could not be loaded", index));
      engine::Log::Error("No valid scenes found!");
      gm->isLevelLoading_ = false;
      if (UiController* ui = gm->uiController.Get()) ui->OpenLoading(false);
      gm->gameStateController_->ChangeState(GameState::LOBBY);
    });
    return;
  }
  engine::Log::Error("No valid scenes found!");
  gameStateController_->ChangeState(GameState::LOBBY);
}

void GameManager::OnLevelFinishedLoading(LevelManager* levelManager) {
  // Stored before the state change, so code run on entering LOBBY can already reach the level.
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
  // The state changes before the record advances, so whatever ChangeState runs at once still reads
  // the finished level. A loss leaves the record alone.
  gameStateController_->ChangeState(GameState::END_GAME);
  if (result == LevelResult::Win) IncreaseLevel();
}

void GameManager::DelayedEndgame(LevelResult result) { StartCoroutine(DelayedEndgameRoutine(result)); }

engine::Routine GameManager::DelayedEndgameRoutine(LevelResult result) {
  co_await Yielders::Get(0.5f);
  EndCurrentLevel(result);
}

void GameManager::Revive() {
  if (LevelManager* lm = currentLevelManager_.Get()) lm->Revive();
  gameStateController_->ChangeToState(gameStateController_->reviveGameState);
  if (SoundManager* sound = SoundManager::Instance(engine())) sound->PlaySoundRevive();
}

// Pauses do not nest: one Resume restores full speed after several calls.
void GameManager::Pause() { engine().time().timeScale = 0.0f; }
void GameManager::Resume() { engine().time().timeScale = 1.0f; }

void GameManager::AddAdsReward(std::function<void()> reward, std::string_view placement) {
  AdManager* ads = AdManager::Instance();
  // This starting value makes a missing AdManager end in the "No Video!" dialog.
  RewardAdStatus status = RewardAdStatus::NoVideoNoInterstitialReward;
  if (ads) status = ads->ShowAdsReward([reward = std::move(reward)](int) { if (reward) reward(); }, placement, true);
  if (status == RewardAdStatus::NoVideoNoInterstitialReward) {
    if (auto* dialog = PopupDialogCanvas::Instance(engine())) dialog->Show("No Video!");
  } else if (status == RewardAdStatus::NoInternet) {
    if (auto* dialog = PopupDialogCanvas::Instance(engine())) dialog->Show("No Internet!");
  }
}

void GameManager::ShowInterAds(std::string_view placement) {
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial(placement, 1);
}
void GameManager::ShowInterAdsEndGame(std::string_view placement) {
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial(placement, 1);
}
void GameManager::LoadBannerAds() {
  if (AdManager* ads = AdManager::Instance()) ads->ShowBanner(1);
}

void GameManager::CreateCoinUI(int numCoin) {
  if (!coinUI || !*coinUI) return;
  engine::Transform* parent = parentCoin.Get();
  // Creates one more than asked: 5 gives 6 objects, and 0 still gives one.
  for (int i = 0; i < numCoin + 1; ++i) engine().Instantiate(*coinUI, parent);
}

// ---- level sequence ----

int GameManager::GetCurrentLevelBuildIndex() {
  // This lookup can change and save the record. A tutorial record with tutorialStartIndex below 1
  // goes through IncreaseLevel, which makes it normal level 1, and the loop then ends. Otherwise
  // the level is an offset from 1: start 2 and level 3 give scene 4.
  DataLevel& r = *dataLevel_;
  while (r.levelType != LevelType::NormalLevel) {
    int start = 0;
    if (r.levelType == LevelType::Tutorial) start = tutorialStartIndex;
    else if (r.levelType == LevelType::Bonus) start = bonusStartIndex;
    else throw std::out_of_range(fmt::format("levelType {}", static_cast<int>(r.levelType)));
    if (start >= 1) {
      int index = start + r.level - 1;
      if (index >= 0) return index;
      // A level number below the kind's first scene cannot be advanced from: read it as the first.
      engine::Log::Warning(fmt::format("Level {} of kind {} has no scene; using the first", r.level, EnumName(r.levelType)));
      r.level = 1;
      return start;
    }
    IncreaseLevel();
  }
  // With levelStartIndex 3, level 1 is scene 3. A result of 0 or less falls back to scene 1, or to
  // -1, which LoadLevel rejects.
  int index = r.level + levelStartIndex - 1;
  if (index > 0) return index;
  if (engine().scenes().sceneCountInBuildSettings() > 1) return 1;
  engine::Log::Error("There are no level scenes!");
  return -1;
}

void GameManager::IncreaseLevel() {
  DataLevel& r = *dataLevel_;
  switch (r.levelType) {
    case LevelType::NormalLevel:
    case LevelType::Bonus:
      r.levelCountToBonus -= 1;
      r.level = GetNextNormalLevel();
      break;
    case LevelType::Tutorial:
      // With tutorials from scene 1 and normal levels from scene 3, level 1 (scene 1) advances to
      // 2, while level 2 (scene 2) ends the tutorial. Testing the start index first also keeps the
      // two methods from calling each other endlessly, since the lookup calls back here only for a
      // start below 1.
      if (tutorialStartIndex >= 1 && GetCurrentLevelBuildIndex() + 1 != levelStartIndex) {
        r.level += 1;
      } else {
        // Zero, because the shared increment below brings the displayed number to 1.
        r.displayLevel = 0;
        r.level = 1;
        r.levelType = LevelType::NormalLevel;
      }
      break;
    default: throw std::out_of_range(fmt::format("levelType {}", static_cast<int>(r.levelType)));
  }
  r.isKeyCollected = false;
  r.displayLevel += 1;
  if (PlayerDataManager* data = playerDataManager.Get()) data->SetDataLevel(r);
}

int GameManager::GetNextNormalLevel() {
  int m = playerDataManager ? playerDataManager->GetMaxLevelReached() : 1;
  // The number of normal levels: 13 scenes with levelStartIndex 3 give 10. Until level 10 has been
  // reached, the next one is simply the highest reached plus one.
  int n = engine().scenes().sceneCountInBuildSettings() - levelStartIndex;
  if (m + 1 <= n) return m + 1;
  if (loopLevelMin > n) {
    loopLevelMin = n;
    if (n <= 0) return -1;
  }
  // Past the last level, numbers are drawn from a bag without replacement, and it is refilled only
  // when empty.
  if (loopLevels.empty())
    for (int v = loopLevelMin; v <= n; ++v) loopLevels.push_back(v);
  if (loopLevels.empty()) return -1;
  int i = engine().random().Range(0, static_cast<int>(loopLevels.size()));
  int v = loopLevels[static_cast<size_t>(i)];
  loopLevels.erase(loopLevels.begin() + i);
  // The draw is shifted by one and wraps: with a bag of 5 to 10, 7 gives 8 and 10 gives 5, so a
  // full bag still yields each level once.
  int r = v + 1;
  return r > n ? loopLevelMin : r;
}
