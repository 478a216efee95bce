#include "game/screens/UIPause.h"

#include "engine/ui/Button.h"
#include "game/audio/SoundManager.h"
#include "game/kit/GameContext.h"
#include "game/kit/RunPause.h"
#include "game/screens/UISetting.h"

namespace {
void Click(engine::Engine& e) {
  if (SoundManager* s = SoundManager::Instance(e)) s->PlaySoundButton();
}
}  // namespace

void UIPause::Start() {
  if (auto* b = btnResume.Get()) b->onClick.AddListener([this] { Resume(); });
  if (auto* b = btnSetting.Get()) b->onClick.AddListener([this] { OpenSetting(); });
  if (auto* b = btnHome.Get()) b->onClick.AddListener([this] { QuitToLobby(); });
}

void UIPause::Show(bool isShown, bool isHideMain) {
  UICanvas::Show(isShown, isHideMain);
  if (GameContext* gm = GameContext::Current()) gm->runPause().SetCovered(RunPause::Cover::PausePanel, isShown, gm->InRun());
}

void UIPause::OnBackPressed() { Resume(); }

void UIPause::Resume() {
  // The clicks play before the hold lets go, on the panel's side of it.
  Click(engine());
  Show(false, false);
}

void UIPause::OpenSetting() {
  if (UISetting* s = setting.Get()) s->Open();
}

void UIPause::QuitToLobby() {
  Click(engine());
  GameContext* gm = GameContext::Current();
  // Held until the level's lobby is there: the run must not go on under the loading screen.
  if (gm) gm->runPause().SetCovered(RunPause::Cover::Leaving, true, gm->InRun());
  Show(false, false);
  if (gm) gm->QuitRun();
}
