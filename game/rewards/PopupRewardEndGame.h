#pragma once
// The reward popup. Track mode (END_GAME): the end-of-level track's item is offered for a video
// (an owned item pays its coins instead); closing gives it up and the track moves on to the next
// item. Claim mode (LUCKY_WHEEL): an item the caller already gave (wheel, gift, milestone) is
// shown with a claim button that only closes it, leaving the track alone. The video pays once
// per request, and only while the popup is up.
#include "engine/core/Ref.h"
#include "game/data/RewardEndGame.h"
#include "game/screens/UICanvas.h"
#include "game/vocab/Enums.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class PopupRewardEndGame : public UICanvas {
 public:
  engine::Ref<engine::ui::Image> imgIcon;
  engine::Ref<engine::ui::Button> btnVideo, btnClose, btnClaim;
  engine::Ref<engine::ui::Text> txtCoinReplace;
  engine::Ref<engine::ui::Text> txtRewardName;  // what the prize is, under its icon
  engine::Ref<engine::GameObject> objParentRewards;
  RewardEndGame reward;
  TypeDialogReward mode = TypeDialogReward::END_GAME;

  void Start() override;
  void Init(const RewardEndGame& reward, TypeDialogReward type);
  void FillPrize(const RewardEndGame& reward, TypeDialogReward type) override { Init(reward, type); }
  void OnClickBtnVideo();
  void OnRewardedVideo(int x);
  void OnClickBtnClose();
  void SetupNextReward();
  void ActiveReward();

 private:
  bool paid_ = false;
};
