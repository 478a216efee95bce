#pragma once
// The win screen: collect the level's coins, or watch a video for a multiple of them, then
// back to the lobby through the next level's load.
#include "engine/core/Ref.h"
#include "game/screens/UICanvas.h"

#include "engine/tween/Tween.h"

namespace engine {
namespace ui { class Button; }
namespace ui { class Image; }
namespace ui { class Text; }
}

class ForceBar;

// One payout per showing: collect and the video each close the other's way (a video that pays
// after a collect, or twice, pays nothing more).
//
// Each showing also steps the end-of-level track ("CurrentRewardEndGame" is the item,
// "ProcessReceiveEndGame" the wins towards it): the item's icon fills as the bar does and the
// percentage counts up from the one shown last; an item already owned shows its coins instead;
// the win that completes it opens the reward popup a second later, and the item stays earned
// until the popup is answered. A track row asking for fewer than one win counts as one. The
// popup and the rate prompt a win earned open on time even when the screen has closed first
// (their waits belong to the UI controller, which outlives the screen).
class UiWin : public UICanvas {
 public:
  engine::Ref<engine::ui::Button> btnCollectGold, btnX3Coin;
  engine::Ref<engine::ui::Text> txtCoin, txtCoinBonus;
  engine::Ref<engine::GameObject> objFx;
  engine::Ref<engine::ui::Image> iconRewardBg, iconReward, imgProcessReward;
  engine::Ref<engine::ui::Text> txtProcessReward, txtCoinReward;
  int ratioBonus = 3;
  int percentReward = 0;
  int tmpPercent = 0;
  engine::Ref<ForceBar> forceBar;
  void SetupRewardEndGame();
  void SetPercentReward(int percent);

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
  static engine::Routine OpenTrackReward(int index);
  static engine::Routine ShowRateGame(engine::Engine& e);
  // Starts a routine that must outlive this screen's closing.
  void StartOnController(engine::Routine routine);
  engine::Tween tweenPercent, tweenFill, tweenIcon;
  engine::Routine ReturnToLobby(bool isShowInter);
  int _gold = 0;
};
