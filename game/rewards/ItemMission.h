#pragma once
// One daily mission: its count towards the target, and a claim once reached (paid once; the
// claim is stored before the coins). The video mission is reached by watching a video from
// its own button. The bar is full at and beyond the target.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class ItemMission : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> txtNumDone;
  engine::Ref<engine::ui::Image> imgNum;
  engine::Ref<engine::GameObject> objTick, objClaim, objMoney;
  engine::Ref<engine::ui::Button> btnMission;
  int numNeed = 1, numMoney = 0, numBtn = 0;
  bool isRvMoney = false, isRvDone = false, isBtnVideo = false;

  void Start() override;
  void Init(int numNow, bool isDone, int numBtn);
  void OnClickMission();
  void OnRewardVideo();

 private:
  void SetProgress(int shown, float fill);
};
