#pragma once
// The pause panel over a run: resume, the settings, or back to the lobby (the level is left
// unplayed and starts again from its lobby). While it is shown the run holds still
// (RunPause); the back key resumes.
#include "engine/core/Ref.h"
#include "game/screens/UICanvas.h"

namespace engine::ui {
class Button;
}
class UISetting;

class UIPause : public UICanvas {
 public:
  engine::Ref<engine::ui::Button> btnResume, btnSetting, btnHome;
  // The settings panel that the settings button opens over this one.
  engine::Ref<UISetting> setting;

  void Start() override;
  void Show(bool isShown, bool isHideMain) override;
  void OnBackPressed() override;
  void Resume();
  void OpenSetting();
  void QuitToLobby();
};
