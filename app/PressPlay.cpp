/*
 * Waits, frame by frame, until the lobby's play button can be pressed, presses it and then
 * destroys its own object. Update walks from the game manager to the button and gives up for that
 * frame at a missing link, so it may be attached before the lobby exists.
 */
#include "app/PressPlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiSystem.h"
#include "game/control/GameManager.h"
#include "game/screens/UiController.h"
#include "game/screens/UiMainLobby.h"

namespace app {

void PressPlay::Attach(engine::Engine& e) {
  engine::GameObject* go = e.CreateGameObject("PressPlay");
  go->AddComponent<PressPlay>();
  e.scenes().DontDestroyOnLoad(go);
}

void PressPlay::Update() {
  GameManager* gm = GameManager::Instance();
  UiController* ui = gm ? gm->GetUiController() : nullptr;
  UiMainLobby* lobby = ui ? ui->UiMainLobby.Get() : nullptr;
  engine::ui::Button* play = lobby ? lobby->btnHide.Get() : nullptr;
  // The test of play comes first because a non-null play also proves that lobby is non-null.
  if (!play || !lobby->IsShow() || !play->isActiveAndEnabled() || !play->IsInteractable()) return;
  // Only as a finger would: nothing (the splash, a popup) in front of it.
  if (engine().GetSystem<engine::ui::UiSystem>().PressTargetAt(engine::ui::FocusNavigator::Centre(play)) != play) return;
  play->Press();
  engine().Destroy(gameObject());
}

}  // namespace app
