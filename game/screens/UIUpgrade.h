#pragma once
// The lobby's upgrade panel: one more monster, or five more power, for coins or a video.
// The count stops at the crowd's maximum of 49: the button then shows MAX and a click takes
// nothing. An upgrade paid while no crowd exists (a level loading) goes straight to the store.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/rules/GateRule.h"

namespace engine {
namespace ui {
class Button;
}
namespace ui {
class Text;
}
}  // namespace engine

class UIUpgrade : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> btnPower, btnCount;
  engine::Ref<engine::ui::Text> txtPower, txtMoneyPower, txtCount, txtMoneyCount;
  engine::Ref<engine::GameObject> icon_ads_arr, icon_ads_inc, icon_coin_arr, icon_coin_inc;
  int numPower = 1;
  int numCount = 1;
  static constexpr int kMaxCount = GateRule::kMaxCrowd;

  void Start() override;
  void Init();
  void CheckBtnPower();
  void CheckBtnCount();
  static int ChangeMoneyPower(int i);
  static int ChangeMoneyCount(int i);
  void OnClickBtnPower();
  void OnClickBtnCount();
  void OnRewardPower();
  void OnRewardCount();
};
