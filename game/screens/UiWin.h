#pragma once
// The win screen: collect the level's coins, or watch a video for a multiple of them, then
// back to the lobby through the next level's load.
#include "engine/core/Ref.h"
#include "game/screens/UICanvas.h"

namespace engine {
namespace ui { class Button; }
namespace ui { class Text; }
}

class ForceBar;

// One payout per showing: collect and the video each close the other's way (a video that pays
// after a collect, or twice, pays nothing more).
class UiWin : public UICanvas {
 public:
  engine::Ref<engine::ui::Button> btnCollectGold, btnX3Coin;
  engine::Ref<engine::ui::Text> txtCoin, txtCoinBonus;
  engine::Ref<engine::GameObject> objFx;
  int ratioBonus = 3;
  engine::Ref<ForceBar> forceBar;

  void Start() override;
  void Update() override;
  void Init(int gold);
  void OnClickBtnNoThank();
  void OnClickBtnX3Coin();
  void OnRewardVideo(int x);
  int Gold() const { return _gold; }
  bool paid() const { return paid_; }

 private:
  bool paid_ = false;
  int shownBonus_ = -1;
  engine::Routine ShowFx();
  engine::Routine ReturnToLobby(bool isShowInter);
  int _gold = 0;
};
