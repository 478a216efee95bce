#pragma once
// The chest room: each key opens one chest. Before any video a chest holds coins; after a video
// (three more keys) the first chest opened holds the end-of-level track's item (its coins when
// owned) and the track moves on. Two videos bring the Done button in the video's place. Close
// gives up the keys left; Done keeps them. A key is taken before its chest pays, and a video
// gives its keys once per request.
#include <vector>

#include "engine/core/Ref.h"
#include "game/data/RewardEndGame.h"
#include "game/screens/UICanvas.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine
class ItemChest;

class PopupChestKey : public UICanvas {
 public:
  std::vector<engine::Ref<engine::GameObject>> listObjKeys;
  std::vector<engine::Ref<ItemChest>> listChest;
  engine::Ref<engine::ui::Image> imgIconReward;
  engine::Ref<engine::ui::Button> btnVideo, btnClose, btnDone;
  RewardEndGame reward;
  int NumberWatchVideo = 0;
  bool IsOpenPrize = false;

  void Start() override;
  void Show(bool isShown, bool isHideMain) override;
  void Init(const RewardEndGame& reward);
  void FillPrize(const RewardEndGame& reward, TypeDialogReward) override { Init(reward); }
  void SetLayoutKey();
  void OnClickBtnVideo();
  void OnRewardedVideo(int x);
  void OnClickBtnClose();
  void OnClickBtnDone();
};
