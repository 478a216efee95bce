/*
 * Resets the countdown value to 3 seconds and shows the joystick on entry, then plays the run's
 * music on leaving.
 */
#include "game/control/ReviveAction.h"

#include "game/audio/SoundManager.h"
#include "game/control/GameManager.h"
#include "game/kit/Constants.h"
#include "game/screens/UiController.h"

void ReviveAction::OnEnter() {
  timeCountDownLeft = timeCountDown;
  // Only an object named Constants::MAIN_JOINSTICK is switched on; one with another name stays as
  // it is.
  if (UiController* ui = gameManager.GetUiController())
    if (engine::GameObject* stick = ui->ObjJoyStick.Get(); stick && stick->name() == Constants::MAIN_JOINSTICK) stick->SetActive(true);
}

void ReviveAction::OnUpdate() {}
void ReviveAction::OnLateUpdate() {}
void ReviveAction::OnFixedUpdate() {}

void ReviveAction::OnExit() {
  if (SoundManager* sound = SoundManager::Instance(gameManager.engine())) sound->PlayFxSound(SoundManager::GameSound::BGM);
}
