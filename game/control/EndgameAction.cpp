/*
 * Settles a finished run: entering the state works out the payout, opens the win or lose screen,
 * logs the result and plays its sound, and the crowd is then updated each frame until the state is
 * left.
 */
#include "game/control/EndgameAction.h"
#include "game/rules/GateRule.h"

#include "game/audio/SoundManager.h"
#include "game/control/GameManager.h"
#include "game/control/LevelManager.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/PlayerController.h"
#include "game/data/PlayerDataManager.h"
#include "game/kit/Constants.h"
#include "game/screens/UiController.h"
#include "game/services/Analytics.h"

void EndgameAction::OnEnter() {
  if (PlayerDataManager* data = gameManager.GetPlayerDataManager()) data->ClearListIdSkin();
  LevelManager* level = gameManager.CurrentLevelManager();
  // The outcome is read from the level itself. Without a level it is NotDecided, which opens no
  // screen and plays no sound.
  LevelResult result = level ? level->Result() : LevelResult::NotDecided;
  int gold = 0;
  PlayerController* crowd = PlayerController::Ins();
  CharacterManager* cm = crowd ? crowd->characterManager.Get() : nullptr;
  // Gold stays 0 on a loss or without a crowd.
  if (result == LevelResult::Win && cm) gold = GateRule::WinPayout({cm->countNow, cm->powerNow});
  UiController* ui = gameManager.GetUiController();
  // Still the level just played: GameManager::EndCurrentLevel advances the record only after this
  // enter call returns.
  int played = gameManager.CurrentLevel();
  if (result == LevelResult::Lose) {
    if (ui) ui->OpenUiLose();
    Analytics::LogEndGameLose(played);
  } else if (result == LevelResult::Win) {
    if (ui) ui->OpenUiWin(gold);
    Analytics::LogEndGameWin(played);
  }
  if (result == LevelResult::Win || result == LevelResult::Lose)
    if (SoundManager* sound = SoundManager::Instance(gameManager.engine())) sound->PlayFxSound(result);
}

void EndgameAction::OnUpdate() {
  if (PlayerController* crowd = PlayerController::Ins())
    if (auto* cm = crowd->characterManager.Get()) cm->UpdateInEndGame();
}

void EndgameAction::OnLateUpdate() {}
void EndgameAction::OnFixedUpdate() {}

void EndgameAction::OnExit() {
  if (SoundManager* sound = SoundManager::Instance(gameManager.engine())) sound->StopSound(SoundManager::GameSound::BGM);
}
