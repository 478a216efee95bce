#pragma once
// The daily missions screen: five missions, how many are claimed ("COMPLETED n/5") and the
// time left today. The counters start again on the first start of a new local day.
#include <array>

#include "engine/core/Ref.h"
#include "game/screens/UICanvas.h"

namespace engine {
class Transform;
namespace ui { class Button; class Text; }
}  // namespace engine
class ItemMission;

class UIMission : public UICanvas {
 public:
  engine::Ref<engine::Transform> tranRect;
  engine::Ref<engine::ui::Text> txtTime, txtNumMissonDone;
  double timeBegin = 0.0;  // seconds left today
  std::array<engine::Ref<ItemMission>, 5> itemMisson;
  engine::Ref<engine::ui::Button> btnClose;

  void Start() override;
  void Show(bool isShown, bool isHideMain) override;
  void Init();
  void SetUpMission();
  void CheckTextDoneMission();
  void Update() override;
  void OnBackPressed() override;
  // Seconds from now to 23:59:59 today, local time; 0 past it.
  static double SecondsLeftToday();

 private:
  int shownLeft_ = -1;  // the seconds the label shows
};
