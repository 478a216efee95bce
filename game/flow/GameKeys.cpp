/*
 * Polls the keyboard on each Update and routes presses by the state GameManager reports. Pause and
 * back are handled first; the focus keys follow, and they are skipped while a run is going
 * unpaused.
 */
#include "game/flow/GameKeys.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/GameManager.h"
#include "game/screens/UiController.h"

void GameKeys::Update() {
  const engine::Input& in = engine().input();
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  using engine::KeyCode;
  if (in.GetKeyDown(KeyCode::P)) gm->TogglePause();
  if (in.GetKeyDown(KeyCode::Escape) || in.GetKeyDown(KeyCode::Backspace)) {
    // With a pause already held, the press goes to the UI's Back instead of asking for another
    // pause.
    if (gm->InRun() && !gm->runPause().held()) gm->PauseRun();
    else if (UiController* ui = gm->GetUiController()) ui->Back();
  }
  // Arrows and Space belong to the running crowd here, so they must not also move or press
  // buttons.
  if (gm->InRun() && !gm->runPause().held()) return;
  auto& focus = engine().GetSystem<engine::ui::UiSystem>().focus();
  if (in.GetKeyDown(KeyCode::Tab)) focus.Next(in.GetKey(KeyCode::Shift));
  if (in.GetKeyDown(KeyCode::Up) || in.GetKeyDown(KeyCode::W)) focus.Move({0, 1});
  if (in.GetKeyDown(KeyCode::Down) || in.GetKeyDown(KeyCode::S)) focus.Move({0, -1});
  if (in.GetKeyDown(KeyCode::Left) || in.GetKeyDown(KeyCode::A)) focus.Move({-1, 0});
  if (in.GetKeyDown(KeyCode::Right) || in.GetKeyDown(KeyCode::D)) focus.Move({1, 0});
  if (in.GetKeyDown(KeyCode::Return) || in.GetKeyDown(KeyCode::Space)) {
    // Without a ring the first press only shows where the focus is.
    if (!focus.Submit()) focus.Next();
  }
}
