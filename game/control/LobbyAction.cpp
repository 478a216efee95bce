/*
 * Sets up the lobby around the loaded level's crowd and keeps that crowd updated until the state
 * is left. Entering may open the key chest, then takes the crowd from the current level manager
 * and publishes it through PlayerController::SetIns. Camera, characters, map, UI, pet and items
 * follow, and they come after the publishing because other code finds the crowd through Ins().
 */
#include "game/control/LobbyAction.h"

#include <algorithm>

#include "game/audio/SoundManager.h"
#include "game/control/GameManager.h"
#include "game/control/LevelManager.h"
#include "game/crowd/CameraController.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/CharacterMovement.h"
#include "game/crowd/KillPopups.h"
#include "game/crowd/MapManager.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/WinCelebration.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/screens/UiController.h"

void LobbyAction::OnEnter() {
  engine::Engine& e = gameManager.engine();
  if (SoundManager* sound = SoundManager::Instance(e)) sound->PlayFxSound(SoundManager::GameSound::Lobby);
  UiController* ui = gameManager.GetUiController();
  PlayerDataManager* data = gameManager.GetPlayerDataManager();
  // Opens the chest from three keys on, and only when both the reward table and the UI are there.
  if (Profile* profile = gameManager.GetProfile(); profile && profile->GetKey() > 2 && data && ui) {
    const auto& table = data->DataRewardEndGame.Datas;
    if (!table.empty()) {
      // Keeps the index inside the table: with 5 rows a stored 7 becomes 4, the last row, and a
      // negative one is raised to 0 below. The check for an empty table must come first, or there
      // would be no row to take.
      int index = std::min(data->GetCurrentIndexRewardEndGame(), static_cast<int>(table.size()) - 1);
      ui->OpenPopupChestKey(table[static_cast<size_t>(std::max(index, 0))]);
    }
  }
  LevelManager* level = gameManager.CurrentLevelManager();
  PlayerController* crowd = level ? level->playerController.Get() : nullptr;
  // With no level scene there is no crowd to set up; the lobby stays empty.
  if (!crowd) return;
  PlayerController::SetIns(crowd);
  if (CameraController* cam = gameManager.MainCamera()) {
    // Must precede SetupCamera, which places the rig on the target and leaves the rig where it is
    // without one.
    cam->target = engine::Ref<engine::Transform>(crowd->transform());
    cam->SetupCamera(nullptr);
  }
  if (auto* cm = crowd->characterManager.Get()) cm->Init();
  if (auto* mv = crowd->characterMovement.Get()) mv->Init();
  // Follows SetupCamera, which puts the camera back to the single-monster pose and would undo a
  // framing made earlier.
  if (auto* cm = crowd->characterManager.Get()) cm->FrameLobbyCamera(false);
  if (auto* map = crowd->mapManager.Get()) map->Init();
  if (ui) ui->CheckOpenUI();
  crowd->InitPet();
  if (auto* ev = crowd->characterEvent.Get()) ev->CheckItemOnMonster();
  if (auto* map = crowd->mapManager.Get()) map->CheckItemOnMonster();
  WinCelebration::Prepare(e);
  KillPopups::MakeRoom(e);
  gameManager.PrepareDelayedEndgame();
}

void LobbyAction::OnUpdate() {
  PlayerController* crowd = PlayerController::Ins();
  if (!crowd) return;
  if (auto* cm = crowd->characterManager.Get()) cm->UpdateIngame();
  // The movement's UpdateInGame is left out here; InGameAction adds it for the run.
  if (auto* mv = crowd->characterMovement.Get()) mv->UpdateFull();
}

void LobbyAction::OnLateUpdate() {}
void LobbyAction::OnFixedUpdate() {}

void LobbyAction::OnExit() {
  if (SoundManager* sound = SoundManager::Instance(gameManager.engine())) sound->StopSound(SoundManager::GameSound::Lobby);
}
