#pragma once
// The lucky wheel: a free spin every 15 minutes and video spins, each turning the wheel for
// 3 s onto a drawn segment that pays coins or an item (its coins when owned already).
//   - One spin at a time: while it turns no button starts another.
//   - The drawn segment is stored ("LuckyWheelPendingSlot") until paid, so a spin cut short by
//     quitting is paid at the next opening, once.
//   - The wait is at most 15 minutes whatever the clock did; an unreadable time of the last
//     free spin leaves the free spin available.
//   - Without a table of exactly eight prizes the wheel does not spin.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/screens/UICanvas.h"

namespace engine {
class Transform;
namespace ui { class Button; class Text; }
}  // namespace engine
class RewardLuckyWheel;
class ItemFreeReward;

class LuckyWheel : public UICanvas {
 public:
  static constexpr int kCooldown = 900;  // seconds between free spins
  static constexpr const char* kPendingSlot = "LuckyWheelPendingSlot";

  engine::Ref<engine::Transform> wheel, parentCoin;
  engine::Ref<engine::ui::Button> btnFreeSpin, btnVideoSpin, btnClose;
  engine::Ref<engine::GameObject> objClockFreeSpin;
  engine::Ref<engine::ui::Text> txtClockFreeSpin;
  std::vector<engine::Ref<RewardLuckyWheel>> listItemRewards;
  std::vector<engine::Ref<ItemFreeReward>> listFreeRewards;  // the milestones' markers
  int slotWheel = 0;
  engine::Vector3 angleTarget{0, 0, 0};
  float totalTimeReset = 0.0f;
  bool isCoutdown = false;
  float time_ = 0.0f;
  bool isSpinning = false;

  void Start() override;
  void Show(bool isShown, bool isHideMain) override;
  void Update() override;
  void Init();
  void SetupTimeWaitFreeSpin();
  void OnClickBtnFreeSpin();
  void OnClickBtnVideoSpin();
  void OnRewardVideo(int x);
  void StartRotateWheel(bool isFree);
  void OnCompleteRotate();
  // Seconds the free spin still waits (0 when it is ready), clamped to the cooldown.
  int FreeSpinWait() const;

 private:
  bool Playable() const;
  // A clock put back before the last free spin: the stored time moves back with it.
  void FollowClockBack();
  void Pay(int slot);  // the segment's prize; false when the table changed under it
  void SetButtons(bool on);
};
