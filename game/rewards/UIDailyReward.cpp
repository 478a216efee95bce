#include "game/rewards/UIDailyReward.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/kit/GameContext.h"
#include "game/kit/Helper.h"
#include "game/rewards/UIDailyRewardItem.h"
#include "game/screens/UiController.h"
#include "game/screens/UiMainLobby.h"

namespace {
PlayerDataManager* Data() {
  GameContext* gm = GameContext::Current();
  return gm ? gm->GetPlayerDataManager() : nullptr;
}
}  // namespace

void UIDailyReward::Start() {
  if (auto* b = buttonFree.Get()) b->onClick.AddListener([this] { OnClickFree(); });
  if (auto* b = buttonX2.Get()) b->onClick.AddListener([this] { OnClickX2(); });
  if (auto* b = buttonClose.Get()) b->onClick.AddListener([this] { OnBackPressed(); });
}

// Days count from 1 while the array counts from 0. A day outside 1 to 7 gives null, as an unset
// cell does, so callers test the result.
UIDailyRewardItem* UIDailyReward::Cell(int day) const {
  return day >= 1 && day <= 7 ? listDailyRewardItems[static_cast<size_t>(day - 1)].Get() : nullptr;
}

void UIDailyReward::Init() {
  PlayerDataManager* data = Data();
  if (!data) return;
  const bool received = data->IsReceivedDailyReward();
  CheckShowButton(!received);
  currentDailyRewardData = data->GetDailyRewardData();
  // Collecting has already moved the stored day on, so one is taken off to get back to today's
  // cell. A stored day of 4 means today is 4 before collecting and 3 after it.
  currentDayIndex = currentDailyRewardData.DayIndex - (received ? 1 : 0);
  // Day 7 collected: the stored day is 1 again, and all seven stand collected.
  if (received && currentDailyRewardData.DayIndex == 1) currentDayIndex = 7;
  // With day 4 still open, cells 1 to 3 get state 1, cell 4 gets 2 and cells 5 to 7 get 3. Once
  // day 4 is collected, its own cell gets 1 as well.
  for (int d = 1; d <= 7; ++d)
    if (UIDailyRewardItem* cell = Cell(d)) cell->Init(d, d < currentDayIndex ? 1 : d == currentDayIndex ? (received ? 1 : 2) : 3);
}

void UIDailyReward::OnClickFree() {
  PlayerDataManager* data = Data();
  GameContext* gm = GameContext::Current();
  if (!data || !gm) return;
  // Collected already (on another screen showing, or a video paid first): nothing to pay.
  if (data->IsReceivedDailyReward()) return Init();
  UIDailyRewardItem* cell = Cell(currentDayIndex);
  const int coins = cell ? std::max(0, cell->coinValue) : 0;
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundReward();
  UpdateStateReward();  // marked before it pays: a kill between the two cannot pay twice
  gm->GetProfile()->AddGold(coins, "MoneyDaily");
  FlyCoins(engine().random().Range(3, 6));
}

void UIDailyReward::OnClickX2() {
  GameContext* gm = GameContext::Current();
  if (!gm) return;
  gm->AddAdsReward(
      [self = engine::Ref<UIDailyReward>(this)] {
        if (UIDailyReward* d = self.Get()) d->OnRewardX2();
      },
      Helper::video_x2_daily);
}

void UIDailyReward::OnRewardX2() {
  PlayerDataManager* data = Data();
  GameContext* gm = GameContext::Current();
  if (!data || !gm) return;
  if (data->IsReceivedDailyReward()) return Init();
  UIDailyRewardItem* cell = Cell(currentDayIndex);
  const int coins = cell ? std::max(0, cell->coinValue) : 0;
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundReward();
  UpdateStateReward();
  gm->GetProfile()->AddGold(coins * 2, "x2MondyDaily");
  FlyCoins(engine().random().Range(5, 8));
}

void UIDailyReward::FlyCoins(int count) {
  GameContext* gm = GameContext::Current();
  if (!gm) return;
  // From today's coin icon: its place in the canvas is its own, its cell's and this screen's.
  UIDailyRewardItem* cell = Cell(currentDayIndex);
  engine::Transform* holder = gm->CoinHolder();
  if (cell && holder)
    if (engine::ui::Image* icon = cell->iconMoney.Get()) {
      engine::Vector3 at = icon->transform()->localPosition();
      for (engine::Transform* t = icon->transform()->parent(); t && t != transform()->parent(); t = t->parent()) at += t->localPosition();
      holder->SetLocalPosition(at);
    }
  gm->CreateCoinUI(count);
}

// currentDayIndex stays as it was, so the cell greyed here is the one just paid and FlyCoins still
// starts from it.
void UIDailyReward::UpdateStateReward() {
  if (PlayerDataManager* data = Data()) data->SetReceiveDailyReward();
  if (UIDailyRewardItem* cell = Cell(currentDayIndex)) cell->InitState(1);
  CheckShowButton(false);
}

void UIDailyReward::CheckShowButton(bool show) {
  for (auto* b : {buttonFree.Get(), buttonX2.Get()})
    if (b) b->gameObject()->SetActive(show);
}

void UIDailyReward::OnBackPressed() {
  UICanvas::OnBackPressed();
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
  if (GameContext* gm = GameContext::Current())
    if (UiController* ui = gm->GetUiController())
      if (UiMainLobby* lobby = ui->UiMainLobby.Get()) lobby->CheckNotiDailyReward();
}
