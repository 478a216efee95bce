/*
 * Runs the crowd, camera and arena while a level is being played. Entering starts the music, gives
 * the path and the monsters their speed and moves camera, movement and label to their run setup.
 * From then on the frame update drives the crowd, the physics step the arena and the late update
 * the camera. The crowd is looked up through PlayerController::Ins() on each call, and parts that
 * are missing are skipped.
 */
#include "game/control/InGameAction.h"

#include "engine/path/PathFollower.h"
#include "game/audio/SoundManager.h"
#include "game/control/GameManager.h"
#include "game/crowd/CameraController.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/CharacterMovement.h"
#include "game/crowd/CharacterUI.h"
#include "game/crowd/EndgameManager.h"
#include "game/crowd/PlayerController.h"
#include "game/screens/UiController.h"

void InGameAction::OnEnter() {
  if (SoundManager* sound = SoundManager::Instance(gameManager.engine())) sound->PlayFxSound(SoundManager::GameSound::BGM);
  if (CameraController* cam = gameManager.MainCamera()) cam->EnterIngame();
  PlayerController* crowd = PlayerController::Ins();
  if (!crowd) return;
  // CharacterEvent sets this speed to 0 when a level is decided, so entering a run has to set it
  // again.
  if (auto* path = crowd->pathFollower.Get()) path->speed = 0.25f;
  if (auto* mv = crowd->characterMovement.Get()) mv->EnterInGame();
  CharacterManager* cm = crowd->characterManager.Get();
  if (cm) {
    cm->speedMonster = 0.25f;
    cm->CheckChangeTarget();
  }
  if (auto* label = crowd->characterUI.Get()) {
    if (engine::Transform* t = label->imgPower.Get()) t->gameObject()->SetActive(true);
    label->EnterIngame();
  }
  if (UiController* ui = gameManager.GetUiController())
    if (engine::GameObject* tut = ui->UITut.Get()) tut->SetActive(true);
  if (cm) cm->RotateEnterGame();
}

void InGameAction::OnUpdate() {
  PlayerController* crowd = PlayerController::Ins();
  if (!crowd) return;
  CharacterManager* cm = crowd->characterManager.Get();
  CharacterMovement* mv = crowd->characterMovement.Get();
  // Called during the whole run, since CharacterEvent::EnterEndgame itself switches no game state
  // when the crowd reaches the arena.
  if (cm) cm->UpdateInEndGame();
  if (mv) mv->UpdateFull();
  if (mv) mv->UpdateInGame();
  if (cm) cm->UpdateIngame();
}

void InGameAction::OnFixedUpdate() {
  if (PlayerController* crowd = PlayerController::Ins())
    if (auto* arena = crowd->endgameManager.Get()) arena->UpdateIngame();
}

void InGameAction::OnLateUpdate() {
  // Done late, so that the rig copies the crowd's pose after this frame's movement and does not
  // trail it by a frame.
  if (CameraController* cam = gameManager.MainCamera()) cam->UpdateCamInGame();
}

void InGameAction::OnExit() {
  if (SoundManager* sound = SoundManager::Instance(gameManager.engine())) sound->StopSound(SoundManager::GameSound::BGM);
}
