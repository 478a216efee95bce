#pragma once
// Holds every screen of the UI layer and offers one opening operation per screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/data/RewardEndGame.h"
#include "game/vocab/Enums.h"

class UICanvas;
class UiMainLobby;
class UiLose;
class UiWin;
class UiTop;

class UiController : public engine::Behaviour {
 public:
  engine::Ref<::UiMainLobby> UiMainLobby;
  engine::Ref<::UiLose> UiLose;
  engine::Ref<::UiWin> UiWin;
  // Screens of the reward and shop subsystem, reached through their screen base.
  engine::Ref<UICanvas> ShopCharater;
  engine::Ref<::UiTop> UiTop;
  engine::Ref<UICanvas> PopupRewardEndGame;
  engine::Ref<UICanvas> LuckeyWheel;
  engine::Ref<engine::GameObject> Loading;
  engine::Ref<engine::GameObject> UITut;
  engine::Ref<UICanvas> UIChooseEnterIngame;
  engine::Ref<UICanvas> UIMission;
  engine::Ref<UICanvas> UIDailyReward;
  engine::Ref<UICanvas> UITimeTravel;
  engine::Ref<UICanvas> PopupChestKey;
  // The more-games panel, opened from the lobby's GAMES button.
  engine::Ref<UICanvas> MoreGamePanel;
  engine::Ref<engine::GameObject> ObjJoyStick;
  // The settings panel and the pause panel over a run.
  engine::Ref<UICanvas> UISetting;
  engine::Ref<UICanvas> UIPause;

  // On every lobby entry: missions every 5th level (unless all are done), otherwise time
  // travel every 3rd level for a crowd model of at most 16, once per level reached (the
  // level it was last offered on is stored under kTimeTravelOfferedKey).
  void CheckOpenUI();
  static constexpr const char* kTimeTravelOfferedKey = "TimeTravelOfferedLevel";
  void OpenUiLose();
  void OpenUiWin(int gold);
  void OpenShopCharacter();
  void OpenPopupReward(const RewardEndGame& reward, TypeDialogReward type);
  void OpenPopupChestKey(const RewardEndGame& reward);
  void OpenLuckyWheel();
  void OpenUIChoose();
  void OpenUIMission();
  void OpenUIDalyReward();
  void OpenMoreGamePanel();
  void OpenLoading(bool isLoading);
  void ActiveTutHand(bool isActive);
  // The back key: closes the message dialog, else the topmost screen through its back
  // operation. The lobby and the result screens stay (their buttons say what comes next);
  // the waiting overlay takes the key and waits. True when the key was used.
  bool Back();
};
