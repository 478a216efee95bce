#pragma once
// The manager of one level scene: reports the scene ready to the game manager when it
// starts and records the level's result.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/vocab/Enums.h"

class PlayerController;

class LevelManager : public engine::Behaviour {
 public:
  engine::Ref<PlayerController> playerController;

  void Start() override;
  // Ends the level as won.
  virtual void StartLevel();
  void EndGame(LevelResult levelResult);
  // Records the loss only; the caller schedules the end of the level.
  void SetGameLose();
  void Revive();
  LevelResult CheckGameResult() const { return result_; }
  LevelResult Result() const { return result_; }

 private:
  LevelResult result_ = LevelResult::NotDecided;
};
