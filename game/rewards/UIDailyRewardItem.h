#pragma once
// One day of the seven-day gift: "DAY n", its coins, and how it stands: 1 collected (greyed,
// ticked, no coins shown), 2 today, 3 still to come. A cell shown again after the cycle wraps
// loses the grey of a collected day.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UIDailyRewardItem : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> textDay, textCoin;
  engine::Ref<engine::ui::Image> imageBackground, iconMoney;
  engine::Ref<engine::GameObject> coatingObject;
  engine::ui::SpriteRef spriteBackgrounds[2];  // 0 today, 1 any other day
  int coinValue = 0;

  void Init(int day, int state);
  void InitState(int state);
  void SetToNormalBackground();
};
