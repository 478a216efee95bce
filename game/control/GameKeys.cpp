/*
 * Turns keyboard and controller input into pause, back and focus actions once per frame. Pause and
 * back are handled first; the focus keys follow only when no run is being played, so that they do
 * not compete with steering.
 */
#include "game/control/GameKeys.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"
#include "game/control/GameManager.h"
#include "game/screens/UiController.h"

void GameKeys::Update() {
  const engine::Input& in = engine().input();
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  using engine::KeyCode;
  using engine::PadButton;
  // Read before the early return below so that stickHeld_ follows the stick during a run too. A
  // lean held while pausing is then already counted and does not move the focus.
  const engine::Vector2 stick = StickStep();
  if (in.GetKeyDown(KeyCode::P) || in.GetPadButtonDown(PadButton::Start)) gm->TogglePause();
  if (in.GetKeyDown(KeyCode::Escape) || in.GetKeyDown(KeyCode::Backspace) || in.GetPadButtonDown(PadButton::B)) {
    if (gm->InRun() && !gm->runPause().held())
      gm->PauseRun();
    else if (UiController* ui = gm->GetUiController())
      ui->Back();
  }
  // Asked again because the keys above may have just paused or resumed the run.
  if (gm->InRun() && !gm->runPause().held()) return;
  auto& focus = engine().GetSystem<engine::ui::UiSystem>().focus();
  if (in.GetKeyDown(KeyCode::Tab)) focus.Next(in.GetKey(KeyCode::Shift));
  if (in.GetKeyDown(KeyCode::Up) || in.GetKeyDown(KeyCode::W) || in.GetPadButtonDown(PadButton::DpadUp) || stick.y > 0) focus.Move({0, 1});
  if (in.GetKeyDown(KeyCode::Down) || in.GetKeyDown(KeyCode::S) || in.GetPadButtonDown(PadButton::DpadDown) || stick.y < 0) focus.Move({0, -1});
  if (in.GetKeyDown(KeyCode::Left) || in.GetKeyDown(KeyCode::A) || in.GetPadButtonDown(PadButton::DpadLeft) || stick.x < 0) focus.Move({-1, 0});
  if (in.GetKeyDown(KeyCode::Right) || in.GetKeyDown(KeyCode::D) || in.GetPadButtonDown(PadButton::DpadRight) || stick.x > 0) focus.Move({1, 0});
  // A paged list (the shop's cells) turns a page at a time.
  if (in.GetKeyDown(KeyCode::PageDown) || in.GetPadButtonDown(PadButton::RightShoulder)) focus.Page(1);
  if (in.GetKeyDown(KeyCode::PageUp) || in.GetPadButtonDown(PadButton::LeftShoulder)) focus.Page(-1);
  if (in.GetKeyDown(KeyCode::Return) || in.GetKeyDown(KeyCode::Space) || in.GetPadButtonDown(PadButton::A)) {
    // Without a ring the first press only shows where the focus is.
    if (!focus.Submit()) focus.Next();
  }
}

engine::Vector2 GameKeys::StickStep() {
  const engine::Input& in = engine().input();
  // Past 0.6 a lean counts; it must come back under 0.3 before it counts again.
  auto step = [](float v, float& held) {
    // For readings of 0.7, 0.5, 0.2 and 0.7 the results are 1, 0, 0 and 1: the second keeps the
    // hold, the third clears it. A reading of -0.7 straight after 0.7 gives 0, as the hold is
    // still set.
    if (held == 0.0f && std::fabs(v) > 0.6f) return held = v > 0 ? 1.0f : -1.0f;
    if (held != 0.0f && std::fabs(v) < 0.3f) held = 0.0f;
    return 0.0f;
  };
  // Each axis has its own hold, so a diagonal lean can step both ways in one frame.
  return {step(in.GetPadAxis(engine::PadAxis::LeftX), stickHeld_.x), step(in.GetPadAxis(engine::PadAxis::LeftY), stickHeld_.y)};
}
