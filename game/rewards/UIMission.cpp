#include "game/rewards/UIMission.h"
#include "engine/ui/LocalizedText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/kit/DateTime.h"
#include "game/kit/GameContext.h"
#include "game/kit/Helper.h"
#include "game/rewards/ItemMission.h"
#include "game/screens/UiController.h"
#include "game/screens/UiMainLobby.h"

namespace {
PlayerDataManager* Data() {
  GameContext* gm = GameContext::Current();
  return gm ? gm->GetPlayerDataManager() : nullptr;
}
}  // namespace

// At 22:00:00 this gives 7199. During the last second of the day the difference is zero or
// negative, and the clamp makes it 0.
double UIMission::SecondsLeftToday() {
  const DateTime now = DateTime::Now();
  const DateTime end = now.Date().AddDays(1).Add(TimeSpan::FromSeconds(-1));
  return std::max(0.0, (end - now).TotalSeconds());
}

void UIMission::Start() {
  if (auto* b = btnClose.Get()) b->onClick.AddListener([this] { OnBackPressed(); });
}

// The refresh runs after the base call whether isShown is true or false.
void UIMission::Show(bool isShown, bool isHideMain) {
  UICanvas::Show(isShown, isHideMain);
  Init();
}

void UIMission::Init() {
  if (auto* t = tranRect.Get()) t->SetLocalPosition({0, -225, 0});
  timeBegin = SecondsLeftToday();
  SetUpMission();
  CheckTextDoneMission();
}

void UIMission::SetUpMission() {
  PlayerDataManager* data = Data();
  if (!data) return;
  // The same n picks the row, the saved counter and the claimed flag, so the order of itemMisson
  // must match the saved order.
  for (int n = 0; n < 5; ++n)
    if (ItemMission* m = itemMisson[static_cast<size_t>(n)].Get()) m->Init(data->GetMission(n), data->GetMissionDone(n) != 0, n);
}

void UIMission::CheckTextDoneMission() {
  PlayerDataManager* data = Data();
  if (!data) return;
  int done = 0;
  for (int n = 0; n < 5; ++n) done += data->GetMissionDone(n) != 0 ? 1 : 0;
  if (auto* t = txtNumMissonDone.Get()) engine::ui::LocalizedText::Set(t, "tasks.completed", {{"done", done}, {"all", 5}});
}

void UIMission::Update() {
  // On the real clock: a paused game does not stop the day running out.
  timeBegin = std::max(0.0, timeBegin - engine().time().unscaledDeltaTime());
  // Fractions are cut off: 3725.8 becomes 3725 and is shown from 1 hour, 2 minutes and 5 seconds.
  const int left = static_cast<int>(timeBegin);
  // The label changes once a second: written only then.
  if (left == shownLeft_) return;
  // shownLeft_ starts at -1, which no time left can equal, so the first Update writes the label
  // even when 0 seconds remain.
  shownLeft_ = left;
  if (auto* t = txtTime.Get()) t->SetText(Helper::FormatTimeIgnoreSecond(left / 3600, left / 60 % 60, left % 60, false));
}

void UIMission::OnBackPressed() {
  UICanvas::OnBackPressed();
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
  if (GameContext* gm = GameContext::Current())
    if (UiController* ui = gm->GetUiController())
      if (UiMainLobby* lobby = ui->UiMainLobby.Get()) lobby->CheckNotiMission();
}
