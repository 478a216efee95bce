#pragma once
// What the folders below the controller may ask of the running game: the save, the level
// being played, the screens, the camera, the pause, the ads' rewards and the flying coins.
// The controller implements it and serves it (GameManager); a folder that includes this
// header sees none of the controller, only the types it names here.
#include <functional>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/vocab/Enums.h"

class CameraController;
class DataLevel;
class DataTextureSkin;
class PlayerDataManager;
class Profile;
class RunPause;
class UiController;
namespace engine {
class GameObject;
struct Prefab;
class Transform;
}  // namespace engine

class GameContext {
 public:
  // The running game's context, or null while there is none.
  static GameContext* Current() { return serve_ ? serve_() : nullptr; }
  // The controller names the function that finds the running game.
  static void Serve(GameContext* (*serve)()) { serve_ = serve; }

  // The save and the level being played.
  virtual PlayerDataManager* GetPlayerDataManager() const = 0;
  virtual Profile* GetProfile() const = 0;
  virtual DataLevel* GetDataLevel() const = 0;
  virtual bool IsLevelLoading() const = 0;
  virtual GameState CurrentGameState() const = 0;
  // A level is being played and its result not yet known.
  virtual bool InRun() const = 0;
  virtual RunPause& runPause() = 0;

  // The level scene: its root (null between levels), its start and its loss.
  virtual engine::Transform* LevelRoot() const = 0;
  virtual bool HasLevel() const = 0;
  virtual void MarkLevelWon() = 0;
  virtual void MarkLevelLost() = 0;

  // Moving through the levels.
  virtual void LoadLevel() = 0;
  virtual void StartCurrentLevel() = 0;
  virtual void DelayedEndgame(LevelResult result) = 0;
  virtual void IncreaseLevel() = 0;
  virtual void QuitRun() = 0;

  // What the scene holds: the screens, the camera, the theme's skins.
  virtual UiController* GetUiController() const = 0;
  virtual CameraController* MainCamera() const = 0;
  virtual DataTextureSkin* TextureSkin() const = 0;
  // The steering hint over the road (the tutorial's hand), or null.
  virtual engine::GameObject* SteerHint() const = 0;

  // Ads.
  virtual void AddAdsReward(std::function<void()> reward, std::string_view placement) = 0;
  virtual void ShowInterAdsEndGame(std::string_view placement) = 0;

  // Settings the whole game reads.
  virtual bool VibrationOn() const = 0;
  virtual void SetVibration(bool on) = 0;

  // The flying coins: their template, where they are made and where they fly.
  virtual const engine::Prefab* CoinPrefab() const = 0;
  virtual engine::Transform* CoinHolder() const = 0;
  virtual engine::Ref<engine::Transform> CoinTarget() const = 0;
  virtual void CreateCoinUI(int numCoin) = 0;

 protected:
  ~GameContext() = default;

 private:
  static inline GameContext* (*serve_)() = nullptr;
};
