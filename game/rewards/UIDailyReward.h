#pragma once
// The seven-day gift. Today's coins once per UTC day, or twice as many for a video; the
// calendar moves on by one day per collection. A collection is marked before it pays, and a
// second payment for the same day (a repeated or late video reward, or a video after Free)
// pays nothing. After day 7 all seven show collected until the next UTC midnight.
#include <array>

#include "engine/core/Ref.h"
#include "game/data/DailyRewardData.h"
#include "game/screens/UICanvas.h"

namespace engine::ui {
class Button;
}
class UIDailyRewardItem;

class UIDailyReward : public UICanvas {
 public:
  std::array<engine::Ref<UIDailyRewardItem>, 7> listDailyRewardItems;  // day d at d - 1
  engine::Ref<engine::ui::Button> buttonFree, buttonX2, buttonClose;
  int currentDayIndex = 1;
  DailyRewardData currentDailyRewardData;

  void Start() override;
  void Init();
  void Fill() override { Init(); }
  void OnClickFree();
  void OnClickX2();
  void OnRewardX2();
  void UpdateStateReward();
  void CheckShowButton(bool show);
  void OnBackPressed() override;

 private:
  UIDailyRewardItem* Cell(int day) const;
  void FlyCoins(int count);
};
