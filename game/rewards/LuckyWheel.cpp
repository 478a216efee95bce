/*
 * Runs the wheel from opening to payment. Show calls Init, which settles what is owed and sets up
 * the buttons and the countdown; a click or a finished video leads to StartRotateWheel, which
 * draws and stores the segment before the turn begins. OnCompleteRotate then pays it and runs Init
 * again to refresh the screen. isSpinning guards this whole path, and the stored slot carries it
 * across a restart. The free-spin wait is worked out from a stored time, while isCoutdown and
 * totalTimeReset only mirror it for the display and for clock changes.
 */
#include "game/rewards/LuckyWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/crowd/PlayerController.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/kit/DateTime.h"
#include "game/kit/GameContext.h"
#include "game/kit/Helper.h"
#include "game/rewards/ItemFreeReward.h"
#include "game/rewards/RewardLuckyWheel.h"
#include "game/screens/UiController.h"
#include "game/screens/UiMainLobby.h"
#include "game/screens/WaitingCanvas.h"
#include "game/screens/WatchVideo.h"
#include "game/services/NotificationManager.h"
#include "game/vocab/Saturating.h"

namespace {
PlayerDataManager* Data() {
  GameContext* gm = GameContext::Current();
  return gm ? gm->GetPlayerDataManager() : nullptr;
}
// Splits seconds into minutes and seconds: 800 gives 13 and 20.
std::string Clock(int seconds) { return Helper::FormatTimeIgnoreSecondNew(seconds / 60, seconds % 60); }
}  // namespace

void LuckyWheel::Start() {
  if (auto* b = btnFreeSpin.Get()) b->onClick.AddListener([this] { OnClickBtnFreeSpin(); });
  if (auto* b = btnVideoSpin.Get()) b->onClick.AddListener([this] { OnClickBtnVideoSpin(); });
  if (auto* b = btnClose.Get()) b->onClick.AddListener([this] { OnBackPressed(); });
}

bool LuckyWheel::Playable() const {
  PlayerDataManager* data = Data();
  // The target angle assumes this many segments, so a table of another size could pay a prize
  // other than the one under the pointer.
  return data && data->DataLuckyWheel.ListDataRewrds.size() == static_cast<size_t>(DataLuckyWheel::kSegments);
}

void LuckyWheel::SetButtons(bool on) {
  for (auto* b : {btnFreeSpin.Get(), btnVideoSpin.Get()})
    if (b) b->interactable = on;
}

void LuckyWheel::Show(bool isShown, bool isHideMain) {
  UICanvas::Show(isShown, isHideMain);
  if (isShown) Init();
}

int LuckyWheel::FreeSpinWait() const {
  PlayerDataManager* data = Data();
  if (!data || data->GetFreeSpin()) return 0;
  auto last = DateTime::TryParse(data->GetTimeLoginSpinFreeWheel());
  if (!last) return 0;  // unreadable: the spin is there, not locked for ever
  // An elapsed time of 100.4 s leaves 799.6, rounded up to 800, so the wait reaches 0 only once
  // the full cooldown has passed. If the clock is 60 s behind the stored time, the 960 is clamped
  // to 900.
  const double elapsed = (DateTime::Now() - *last).TotalSeconds();
  // A clock put back (or a zone or daylight change) never makes the wait longer than the cooldown.
  return static_cast<int>(std::clamp(std::ceil(kCooldown - elapsed), 0.0, static_cast<double>(kCooldown)));
}

void LuckyWheel::FollowClockBack() {
  PlayerDataManager* data = Data();
  if (!data || data->GetFreeSpin()) return;
  auto last = DateTime::TryParse(data->GetTimeLoginSpinFreeWheel());
  if (!last) return;
  const DateTime now = DateTime::Now();
  if ((now - *last).TotalSeconds() >= 0.0) return;
  // The clock went back past the spin: measured from the stored time the wait would not move
  // until the clock caught up. What was already waited still counts; the rest runs from now.
  const double waited = isCoutdown ? std::clamp(kCooldown - static_cast<double>(totalTimeReset), 0.0, static_cast<double>(kCooldown)) : 0.0;
  // With 600 s left on the running countdown, 300 were waited: the stored time becomes now minus
  // 300, and FreeSpinWait gives 600 again. With no countdown running, nothing counts as waited and
  // the full cooldown starts now.
  data->SetTimeLoginSpinFreeWheel(now.AddSeconds(-waited).ToString());
}

void LuckyWheel::Init() {
  PlayerDataManager* data = Data();
  if (!data) return;
  isCoutdown = false;
  const auto& rows = data->DataLuckyWheel.ListDataRewrds;
  // Stops at the shorter list, so a table and a screen of different lengths cannot read past
  // either end.
  for (size_t i = 0; i < listItemRewards.size() && i < rows.size(); ++i)
    if (RewardLuckyWheel* cell = listItemRewards[i].Get()) cell->Init(rows[i]);
  if (!Playable()) {
    engine::Log::Error("The lucky wheel has no table of eight prizes; it does not spin");
    SetButtons(false);
    return;
  }
  // A spin cut short (the game quit while it turned) is paid now, once.
  if (!isSpinning) {
    // While the wheel turns, the stored slot belongs to that spin, and OnCompleteRotate will pay
    // it. Paying it here as well, when the screen is reopened, would give the prize twice.
    const int pending = data->GetInt(kPendingSlot, -1);
    if (pending >= 0) {
      data->SetInt(kPendingSlot, -1);
      if (pending < static_cast<int>(rows.size())) Pay(pending);
    }
  }
  // During a spin both buttons stay as StartRotateWheel left them, disabled.
  if (!isSpinning) {
    if (auto* b = btnFreeSpin.Get()) b->interactable = data->GetFreeSpin();
    if (auto* b = btnVideoSpin.Get()) b->interactable = true;
  }
  // The stored flag alone leaves the free button off after a spin; this call turns it on again
  // when the wait is over.
  SetupTimeWaitFreeSpin();
  // The milestones reached by the spins so far are given now.
  const auto& free = data->DataLuckyWheel.ListDataReceiveFrees;
  for (size_t i = 0; i < listFreeRewards.size(); ++i)
    if (ItemFreeReward* marker = listFreeRewards[i].Get()) {
      // Markers beyond the table's milestones are hidden.
      marker->gameObject()->SetActive(i < free.size());
      if (i < free.size()) marker->Init(free[i]);
    }
  // The day's video count is refilled together with its date, so opening the screen again on the
  // same day does not refill it.
  if (Helper::CheckNewDayOrClockBack(data->GetTimeLoginSpinVideo())) {
    data->SetNumberWatchDailyVideo(data->DataLuckyWheel.NumberSpinDaily);
    data->SetTimeLoginSpinVideo(DateTime::Now().ToString());
  }
}

void LuckyWheel::SetupTimeWaitFreeSpin() {
  PlayerDataManager* data = Data();
  if (!data || data->GetFreeSpin()) {
    if (auto* o = objClockFreeSpin.Get()) o->SetActive(false);
    return;
  }
  // Must come before FreeSpinWait, which reads the stored time this may move.
  FollowClockBack();
  const int wait = FreeSpinWait();
  if (wait <= 0) {
    totalTimeReset = 0.0f;
    if (auto* o = objClockFreeSpin.Get()) o->SetActive(false);
    if (!isSpinning)
      if (auto* b = btnFreeSpin.Get()) b->interactable = true;
    return;
  }
  isCoutdown = true;
  totalTimeReset = static_cast<float>(wait);
  if (auto* t = txtClockFreeSpin.Get()) t->SetText(Clock(wait));
  if (auto* o = objClockFreeSpin.Get()) o->SetActive(true);
  if (auto* b = btnFreeSpin.Get()) b->interactable = false;
}

void LuckyWheel::Update() {
  if (!isCoutdown) return;
  // Real seconds: a paused game does not stop the cooldown.
  time_ += engine().time().unscaledDeltaTime();
  // About once a second the wait is worked out again from the stored time instead of being counted
  // down, so slow frames add no drift.
  if (time_ < 1.0f) return;
  time_ = 0.0f;
  FollowClockBack();
  const int wait = FreeSpinWait();
  totalTimeReset = static_cast<float>(wait);
  if (wait <= 0) {
    isCoutdown = false;
    if (auto* o = objClockFreeSpin.Get()) o->SetActive(false);
    // Not while a spin turns: a second spin would pay one segment twice.
    if (!isSpinning)
      if (auto* b = btnFreeSpin.Get()) b->interactable = true;
  }
  if (auto* t = txtClockFreeSpin.Get()) t->SetText(Clock(wait));
}

void LuckyWheel::OnClickBtnFreeSpin() {
  PlayerDataManager* data = Data();
  if (!data || isSpinning || !Playable()) return;
  FollowClockBack();
  if (!data->GetFreeSpin() && FreeSpinWait() > 0) return;  // the button's look is not the rule
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
  // Flag and time are stored before the wheel turns, so quitting during the turn does not give the
  // free spin back.
  data->SetFreeSpin(false);
  data->SetTimeLoginSpinFreeWheel(DateTime::Now().ToString());
  if (NotificationManager* n = NotificationManager::Instance(engine())) n->SendNotiLuckyWheel();
  StartRotateWheel(true);
  isCoutdown = true;
  totalTimeReset = static_cast<float>(kCooldown);
  if (auto* t = txtClockFreeSpin.Get()) t->SetText(Clock(kCooldown));
  if (auto* o = objClockFreeSpin.Get()) o->SetActive(true);
}

void LuckyWheel::OnClickBtnVideoSpin() {
  if (isSpinning || !Playable()) return;
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
  if (WaitingCanvas* wait = WaitingCanvas::Instance(engine())) wait->Show("", nullptr, 15.0f);
  StartCoroutine(WatchVideo::Run(
      engine(),
      [self = engine::Ref<LuckyWheel>(this)](int x) {
        if (LuckyWheel* w = self.Get()) w->OnRewardVideo(x);
      },
      std::string(Helper::video_reward_lucky_wheel)));
}

void LuckyWheel::OnRewardVideo(int x) {
  // A value above 0 starts the spin even if the screen was closed meanwhile; other values need it
  // open.
  if (isSpinning || !(x > 0 || IsShow())) return;
  StartRotateWheel(false);
}

void LuckyWheel::StartRotateWheel(bool isFree) {
  PlayerDataManager* data = Data();
  if (!data || isSpinning || !Playable()) return;
  isSpinning = true;
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundSpin();
  SetButtons(false);
  // The prize is settled here; the turn only shows it.
  slotWheel = data->DataLuckyWheel.GetIdLuckyWheel(engine().random());
  data->SetInt(kPendingSlot, slotWheel);  // paid even if the game quits while the wheel turns
  // Five full turns (1800 degrees) plus the way to the segment. Slot 3 gives -225 - 1800 = -2025,
  // the same facing as +135, which cancels the segment's place 3 x 45 degrees clockwise from the
  // top.
  angleTarget = engine::Vector3(0, 0, -45.0f * static_cast<float>(DataLuckyWheel::kSegments - slotWheel) - 1800.0f);
  if (engine::Transform* w = wheel.Get())
    engine::DOLocalRotate(w, angleTarget, 3.0f).SetEase(engine::Ease::InOutCubic).OnComplete([self = engine::Ref<LuckyWheel>(this)] {
      if (LuckyWheel* l = self.Get()) l->OnCompleteRotate();
    });
  else
    OnCompleteRotate();
  // Only video spins lower the day's count, which stops at 0. The total below rises for free spins
  // too.
  if (!isFree) data->SetNumberWatchDailyVideo(std::max(0, Saturating::Add(data->GetNumberWatchDailyVideo(), -1)));
  data->SetNumberWatchVideoSpin(Saturating::Add(data->GetNumberWatchVideoSpin(), 1));
}

void LuckyWheel::OnCompleteRotate() {
  PlayerDataManager* data = Data();
  if (!data || !isSpinning) return;
  // Must be false before Init below, which enables the buttons only when no spin is running.
  isSpinning = false;
  // Cleared before it pays: a kill between the two cannot pay it twice.
  data->SetInt(kPendingSlot, -1);
  Pay(slotWheel);
  if (auto* b = btnVideoSpin.Get()) b->interactable = true;
  // Enables the free spin if its wait ended during the turn, and gives milestones this spin
  // reached.
  Init();
}

void LuckyWheel::Pay(int slot) {
  PlayerDataManager* data = Data();
  GameContext* gm = GameContext::Current();
  // Both arms of the conditional must yield one value, so rows is a copy of the table that lives
  // until the function ends, and row below stays valid whatever the calls in between do.
  const auto& rows = data ? data->DataLuckyWheel.ListDataRewrds : std::vector<DataRewardLuckyWheel>{};
  if (!gm || slot < 0 || slot >= static_cast<int>(rows.size())) return;
  // Counted for each valid slot, before the prize type is looked at, and also for a spin paid late
  // by Init.
  data->SetMission(1, Saturating::Add(data->GetMission(1), 1));
  if (UiController* ui = gm->GetUiController())
    if (UiMainLobby* lobby = ui->UiMainLobby.Get()) lobby->CheckNotiMission();
  const DataRewardLuckyWheel& row = rows[static_cast<size_t>(slot)];
  int coins = 0;
  if (row.Type == TypeGift::GOLD) {
    coins = row.Amount;
  } else if (row.Type == TypeGift::HAT || row.Type == TypeGift::SKIN || row.Type == TypeGift::PET) {
    const TypeEquipment kind = row.Type == TypeGift::HAT ? TypeEquipment::HAT : row.Type == TypeGift::SKIN ? TypeEquipment::SKIN : TypeEquipment::PET;
    // An item already owned turns into its replacement coins and joins the gold path below; a new
    // one is unlocked and returns without coins.
    if (data->GetUnlockSkin(kind, row.IdType)) {
      coins = row.NumberCoinReplace;
    } else {
      if (UiController* ui = gm->GetUiController())
        ui->OpenPopupReward(RewardEndGame{kind, row.IdType, 1, row.NumberCoinReplace}, TypeDialogReward::LUCKY_WHEEL);
      data->SetUnlockSkin(kind, row.IdType);
      if (kind == TypeEquipment::HAT)
        if (PlayerController* pc = PlayerController::Ins()) pc->InitPet();
      return;
    }
  } else {
    return;
  }
  gm->GetProfile()->AddGold(std::max(0, coins), "lucky_wheel");
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundReward();
  // The holder's local position is relative to its parent, so the world position of parentCoin is
  // converted into that parent's space first.
  if (engine::Transform* holder = gm->CoinHolder(); holder && parentCoin)
    if (engine::Transform* parent = holder->parent()) holder->SetLocalPosition(parent->InverseTransformPoint(parentCoin->position()));
  gm->CreateCoinUI(4);
}
