/*
 * Reports a started level scene to the game manager and keeps its result. EndGame records a result
 * and also has the end of the level scheduled, while SetGameLose and Revive change the stored
 * result alone.
 */
#include "game/control/LevelManager.h"

#include "engine/core/GameObject.h"
#include "game/control/GameManager.h"
#include "game/screens/UiController.h"
#include "game/screens/UiMainLobby.h"

void LevelManager::Start() {
  // Cleared before the report below, so that OnLevelFinishedLoading already meets an undecided
  // level.
  result_ = LevelResult::NotDecided;
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  gm->OnLevelFinishedLoading(this);
  if (UiController* ui = gm->GetUiController())
    if (UiMainLobby* lobby = ui->UiMainLobby.Get())
      if (engine::GameObject* play = lobby->BtnPlay()) play->SetActive(true);
}

void LevelManager::StartLevel() { EndGame(LevelResult::Win); }

void LevelManager::EndGame(LevelResult levelResult) {
  result_ = levelResult;
  if (GameManager* gm = GameManager::Instance()) gm->DelayedEndgame(levelResult);
}

void LevelManager::SetGameLose() { result_ = LevelResult::Lose; }

void LevelManager::Revive() { result_ = LevelResult::NotDecided; }
