#pragma once
// The time-travel offer (every third level while the crowd is an early model): a video moves the
// crowd on to the next monster model, starting at that model's power. With no next model there
// is nothing to offer and the screen closes.
#include "engine/core/Ref.h"
#include "game/screens/UICanvas.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class UITimeTravel : public UICanvas {
 public:
  engine::Ref<engine::ui::Image> imgIconMonster;
  engine::Ref<engine::ui::Text> txtPowerNow, txtPowerAfter;
  engine::Ref<engine::ui::Button> btnGetMonster, btnBack;
  int numMonsterAfter = 0;
  int numPowerAfter = 0;

  void Start() override;
  // False (and the screen closed) when the crowd has no next model.
  bool Init();
  void Fill() override { Init(); }
  void OnClickBtnGetMonster();
  void OnRewardVideo();
  void OnClickBtnBack();
};
