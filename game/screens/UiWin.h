#pragma once
// The win screen: collect the level's coins, or watch a video for a multiple of them, then
// back to the lobby through the next level's load.
#include "engine/core/Ref.h"
#include "game/screens/UICanvas.h"

namespace engine {
namespace ui { class Button; }
namespace ui { class Text; }
}

class UiWin : public UICanvas {
 public:
  engine::Ref<engine::ui::Button> btnCollectGold, btnX3Coin;
  engine::Ref<engine::ui::Text> txtCoin, txtCoinBonus;
  engine::Ref<engine::GameObject> objFx;
  int ratioBonus = 3;

  void Start() override;
  void Update() override;
  void Init(int gold);
  void OnClickBtnNoThank();
  void OnClickBtnX3Coin();
  void OnRewardVideo(int x);
  int Gold() const { return _gold; }

 private:
  int shownBonus_ = -1;
  engine::Routine ShowFx();
  engine::Routine ReturnToLobby(bool isShowInter);
  int _gold = 0;
};
