#pragma once
// The one long-lived controller: owns the game-state machine and the wallet, loads each
// level as an additive scene, forwards frame / late frame / physics step to the machine
// while a level manager exists, and moves between the states as levels start and end.
// Reached process-wide through Instance() once its object has been created; the folders
// below it reach it through the GameContext it serves.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/control/LevelSlots.h"
#include "game/data/DataLevel.h"
#include "game/kit/GameContext.h"
#include "game/kit/RunPause.h"
#include "game/vocab/Enums.h"

class CameraController;
class GameFSM;
class LevelManager;
class PlayerDataManager;
class Profile;
class UiController;
namespace engine {
class Transform;
}

class DataTextureSkin;

class GameManager : public engine::Behaviour, public GameContext {
 public:
  GameManager();
  ~GameManager() override;

  static GameManager* Instance() { return instance_.Get(); }

  // Editor references and level-sequence settings.
  engine::Ref<UiController> uiController;
  engine::Ref<CameraController> mainCamera;
  engine::Ref<PlayerDataManager> playerDataManager;
  std::vector<int> bonusStepInterstitial{5};
  int bonusStartIndex = 1;
  int tutorialStartIndex = 3;
  int levelStartIndex = 4;
  int loopLevelMin = 5;
  std::vector<int> loopExceptionLevels;
  // Road, sky and enemy-skin materials by theme, shared by every level's map.
  std::shared_ptr<DataTextureSkin> dataTextureSkin;
  engine::Ref<engine::GameObject> objFxWin;
  // In-memory bag of looped levels (never saved).
  std::vector<int> loopLevels;
  bool isVibration = true;
  // Flying-coin template and where the coins fly.
  const engine::Prefab* coinUI = nullptr;
  engine::Ref<engine::Transform> imgCoin;
  engine::Ref<engine::Transform> parentCoin;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

  void LoadLevel() override;
  void OnLevelFinishedLoading(LevelManager* levelManager);
  void StartCurrentLevel() override;
  void EndCurrentLevel(LevelResult result);
  void DelayedEndgame(LevelResult result) override;
  // What DelayedEndgame uses made now (its wait and its routine's frame in the cache): the
  // frame that decides a level makes nothing for it.
  void PrepareDelayedEndgame();
  void Revive();
  void Pause();
  void Resume();
  // A level is being played and its result not yet known.
  bool InRun() const override;
  // Opens the pause panel over a run (nothing outside one).
  void PauseRun();
  // The pause key: opens the pause panel, or closes it with what stands over it.
  void TogglePause();
  // Leaves the run unfinished for the lobby of the same level.
  void QuitRun() override;
  RunPause& runPause() override { return *runPause_; }
  const RunPause& runPause() const { return *runPause_; }
  // Focus lost, the window hidden: the run pauses behind its panel.
  void OnApplicationPause(bool paused) override;
  void AddAdsReward(std::function<void()> reward, std::string_view placement) override;
  void ShowInterAds(std::string_view placement);
  void ShowInterAdsEndGame(std::string_view placement) override;
  void LoadBannerAds();
  // On the first start of a new local day, every daily mission starts again.
  void SetNewMission();
  // Creates numCoin + 1 flying coins under parentCoin.
  void CreateCoinUI(int numCoin) override;

  // The build list's layout, as the boot found the level files.
  void SetLevelSlots(const LevelSlots& slots);

  // Level sequence. Throws std::out_of_range for a stored level kind it does not know.
  void IncreaseLevel() override;

  bool IsLevelLoading() const override { return isLevelLoading_; }
  DataLevel* GetDataLevel() const override { return dataLevel_; }
  int CurrentLevel() const { return dataLevel_ ? dataLevel_->level : 0; }
  GameFSM* GameStateController() const { return gameStateController_.get(); }
  PlayerDataManager* GetPlayerDataManager() const override;
  CameraController* MainCamera() const override;
  UiController* GetUiController() const override;
  LevelManager* CurrentLevelManager() const;
  Profile* GetProfile() const override { return profile_.get(); }

  // The rest of what the context asks.
  GameState CurrentGameState() const override;
  engine::Transform* LevelRoot() const override;
  bool HasLevel() const override;
  void MarkLevelWon() override;
  void MarkLevelLost() override;
  DataTextureSkin* TextureSkin() const override { return dataTextureSkin.get(); }
  engine::GameObject* SteerHint() const override;
  bool VibrationOn() const override { return isVibration; }
  void SetVibration(bool on) override { isVibration = on; }
  const engine::Prefab* CoinPrefab() const override { return coinUI; }
  engine::Transform* CoinHolder() const override;
  engine::Ref<engine::Transform> CoinTarget() const override { return imgCoin; }

  // Exposed for tests and the status line.
  int GetCurrentLevelBuildIndexForTest() { return GetCurrentLevelBuildIndex(); }
  int GetNextNormalLevelForTest() { return GetNextNormalLevel(); }

 private:
  int GetCurrentLevelBuildIndex();
  int GetNextNormalLevel();
  // The scene of a tutorial or bonus record when it lies inside its kind's slots, else -1.
  int KindSceneIndex(const DataLevel& r) const;
  // Loads `index`; a scene that refuses to build is replaced by the nearest one that builds.
  void LoadLevelScene(int index);
  int NearestPlayableScene(int index) const;
  void LevelLoadFailed();
  // Tells the player when progress stops reaching the disk.
  void WatchSaving();
  engine::Routine DelayedEndgameRoutine(LevelResult result);
  // LoadLevel, mending a stored level kind that the sequence does not know.
  void LoadFirstLevel();

  static inline engine::Ref<GameManager> instance_;
  engine::Ref<LevelManager> currentLevelManager_;
  bool isLevelLoading_ = false;
  DataLevel* dataLevel_ = nullptr;
  std::vector<int> refusedScenes_;
  bool savingFailedShown_ = false;
  size_t saveNoticesShown_ = 0;
  std::unique_ptr<GameFSM> gameStateController_;
  std::unique_ptr<Profile> profile_;
  std::unique_ptr<RunPause> runPause_;
};
