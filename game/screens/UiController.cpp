/*
 * Shows the screens held in the controller's references and decides what the back key closes. An
 * opener resolves its reference first, so a screen that is not bound turns the call into a no-op.
 * Screens that need content are shown first and filled afterwards. Just two operations choose
 * between screens: the offer made on lobby entry, which depends on the level number, and the back
 * key.
 */
#include "game/screens/UiController.h"

#include "engine/core/GameObject.h"
#include "game/data/PlayerDataManager.h"
#include "game/screens/PopupDialogCanvas.h"
#include "game/screens/WaitingCanvas.h"

#include "game/crowd/CharacterManager.h"
#include "game/crowd/PlayerController.h"
#include "game/kit/GameContext.h"
#include "game/screens/UiLose.h"
#include "game/screens/UiMainLobby.h"
#include "game/screens/UiWin.h"

void UiController::CheckOpenUI() {
  GameContext* gm = GameContext::Current();
  if (!gm || !gm->GetDataLevel()) return;
  int d = gm->GetDataLevel()->displayLevel;
  // Multiples of 5 are tested first, so level 15 belongs to the missions branch and gets no time
  // travel, even when all missions are done. Level 9 falls through to the second test.
  if (d % 5 == 0) {
    ::UiMainLobby* lobby = UiMainLobby.Get();
    if (!(lobby && lobby->CheckDoneMisson()))
      if (UICanvas* m = UIMission.Get()) m->Show(true, true);
  } else if (d % 3 == 0) {
    PlayerController* crowd = PlayerController::Ins();
    CharacterManager* cm = crowd ? crowd->characterManager.Get() : nullptr;
    // Once per level reached: offered on every retry it would be farmed.
    PlayerDataManager* data = gm->GetPlayerDataManager();
    // Compared for equality with the last level offered: once 3 is stored, level 6 is offered
    // again, but a retry of level 6 is not.
    const bool offered = data && data->GetInt(kTimeTravelOfferedKey) == d;
    if (cm && cm->numMonsterNow <= 16 && !offered)
      if (UICanvas* t = UITimeTravel.Get()) {
        // Stored before the screen opens, so closing it unanswered still uses up this level's
        // offer.
        if (data) data->SetInt(kTimeTravelOfferedKey, d);
        t->Show(true, true);
        t->Fill();
      }
  }
}

void UiController::OpenUiLose() {
  if (auto* s = UiLose.Get()) s->Show(true, true);
}

void UiController::OpenUiWin(int gold) {
  if (auto* s = UiWin.Get()) {
    s->Show(true, true);
    s->Init(gold);
  }
}

void UiController::OpenMoreGamePanel() {
  if (auto* s = MoreGamePanel.Get()) s->Show(true, true);
}

void UiController::OpenShopCharacter() {
  if (auto* s = ShopCharater.Get()) s->Show(true, true);
}

void UiController::OpenPopupReward(const RewardEndGame& reward, TypeDialogReward type) {
  UICanvas* s = PopupRewardEndGame.Get();
  // A popup already on screen keeps its prize; the second request is dropped, not queued.
  if (!s || s->IsShow()) return;
  s->Show(true, true);
  s->FillPrize(reward, type);
}

void UiController::OpenPopupChestKey(const RewardEndGame& reward) {
  UICanvas* s = PopupChestKey.Get();
  if (!s || s->IsShow()) return;
  s->Show(true, true);
  s->FillPrize(reward, TypeDialogReward::END_GAME);  // the chest room shows every prize alike
}

void UiController::OpenLuckyWheel() {
  if (auto* s = LuckeyWheel.Get()) s->Show(true, true);
}
void UiController::OpenUIChoose() {
  if (auto* s = UIChooseEnterIngame.Get()) s->Show(true, true);
}
void UiController::OpenUIMission() {
  if (auto* s = UIMission.Get()) s->Show(true, true);
}
void UiController::OpenUIDalyReward() {
  if (auto* s = UIDailyReward.Get()) {
    s->Show(true, true);
    s->Fill();
  }
}

void UiController::OpenLoading(bool isLoading) {
  if (auto* o = Loading.Get()) o->SetActive(isLoading);
}

void UiController::ActiveTutHand(bool) {}

bool UiController::Back() {
  if (PopupDialogCanvas::Instantiated())
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance(engine()); dialog && dialog->IsShow()) {
      dialog->Hide();
      return true;
    }
  if (WaitingCanvas::Instantiated())
    if (WaitingCanvas* waiting = WaitingCanvas::Instance(engine()); waiting && waiting->IsShow()) return true;
  // Screens are the canvas's children; the last one shown is in front.
  const auto& children = transform()->children();
  // Walked from the back because later children are drawn in front. Children that are inactive,
  // have no screen component or are not shown are passed over.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    engine::GameObject* go = (*it)->gameObject();
    if (!go->activeSelf()) continue;
    UICanvas* screen = go->GetComponent<UICanvas>();
    if (!screen || !screen->IsShow()) continue;
    // The search ends here instead of going on, so a screen lying behind the lobby or a result is
    // not closed.
    if (screen == UiMainLobby.Get() || screen == UiWin.Get() || screen == UiLose.Get()) return false;
    screen->OnBackPressed();
    return true;
  }
  return false;
}
