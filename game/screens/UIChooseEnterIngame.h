#pragma once
// The boost choice before a level (from level 2 on): double fire rate or double damage for a
// video, or no boost. The level starts when a boost is paid or the player declines; without a
// video the screen stays, with the message over it, and the player can choose again.
#include "engine/core/Ref.h"
#include "game/screens/UICanvas.h"

namespace engine::ui {
class Button;
}

class UIChooseEnterIngame : public UICanvas {
 public:
  engine::Ref<engine::ui::Button> btnFireRate, btnDamage, btnClose;

  void Start() override;
  void OnClickFireRate();
  void OnClickDamage();
  void OnClickClose();
  // Back declines both boosts, as the close button does: closed alone, the screen would leave
  // neither the lobby nor a level.
  void OnBackPressed() override { OnClickClose(); }
  // Starts the level and closes the screen. A boost that pays after the screen closed (a late
  // or repeated reward) does nothing: it would start a running level again.
  void StartInGame();
};
