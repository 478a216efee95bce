#pragma once
// The lobby screen over the loaded level: level number, play button, badges.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/screens/UICanvas.h"

namespace engine {
namespace ui { class Button; }
namespace ui { class Image; }
namespace ui { class Text; }
class Transform;
}

class UiMainLobby : public UICanvas {
 public:
  engine::Ref<engine::ui::Button> btnHide;  // the play button
  engine::Ref<engine::ui::Button> btnLuckySpin, btnSkin, btnSetting, btnDaily, btnMission, btnMap, btnPet;
  engine::Ref<engine::ui::Button> btnGift;  // bound by the layout to OnClickBtnGift
  // The keys held, one icon lit per key (dimmed above the count); they follow the wallet.
  std::vector<engine::Ref<engine::ui::Image>> listImgKeys;
  engine::Ref<engine::ui::Text> txtCurentLevel;
  bool isFistOpen = false;  // not saved
  engine::Ref<engine::GameObject> objNotiDaily, objNotiMission;
  engine::Ref<engine::Transform> tranTextTap;

  engine::GameObject* BtnPlay() const;
  void Start() override;
  void Show(bool isShown, bool isHideMain) override;
  void CheckNotiDailyReward();
  void CheckNotiMission();
  bool CheckDoneNoti(int numMisson, int numNeed) const;
  // All five daily missions' rewards taken.
  bool CheckDoneMisson() const;
  void ShowAniHide() { Show(false, true); }
  void ActiveMainLobby() { Show(true, true); }
  void OnClickBtnImposter();
  // Developer's shortcut: 100 000 coins. Bound to no control of the shipped layout.
  void Hack();
  void RefreshKeys();
  void OnDestroy() override;
  void OnClickPlay();
  // Map: the next theme (factory, city, Halloween, factory...) on the map as it stands. Pet:
  // the pet goes, or the equipped one comes.
  void OnClickBtnMap();
  void OnClickBtnPet();
  // The gift: a rewarded video, tried every half second for two seconds behind the waiting
  // overlay. It pays 200 to 999 coins ("gift_box"; both ends included), or, one time in five,
  // a shop item not owned that the wheel does not give (a skin, else a hat).
  void OnClickBtnGift();
  void OnGiftReward();
  static constexpr int kGiftCoinsMin = 200, kGiftCoinsMax = 999;

 private:
  void Init();
  uint64_t keySubscription_ = 0;
};
