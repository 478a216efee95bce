/*
 * Sets up one gift on the spin bar: its number, icon, background and place. Filling it in can also
 * give the gift: if it is not yet unlocked and the stored count has reached NumberWin, Init opens
 * the reward popup and unlocks it.
 */
#include "game/rewards/ItemFreeReward.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataManager.h"
#include "game/kit/GameContext.h"
#include "game/screens/UiController.h"

void ItemFreeReward::Init(const RewardEndGame& data) {
  GameContext* gm = GameContext::Current();
  PlayerDataManager* store = gm ? gm->GetPlayerDataManager() : nullptr;
  if (!store) return;
  if (auto* t = txtNumberSpin.Get()) t->SetText(std::to_string(data.NumberWin));
  bool pending = false;
  if (!store->GetUnlockSkin(data.Type, data.Id)) {
    pending = true;
    if (store->GetNumberWatchVideoSpin() >= data.NumberWin) {
      if (UiController* ui = gm->GetUiController()) ui->OpenPopupReward({data.Type, data.Id, 0, 0}, TypeDialogReward::LUCKY_WHEEL);
      store->SetUnlockSkin(data.Type, data.Id);
      // Cleared so that a gift just handed out takes background 0, like one unlocked earlier.
      pending = false;
    }
  }
  if (auto* bg = imgBg.Get(); bg && listSprBg.size() > 1) bg->sprite = listSprBg[pending ? 1 : 0];
  if (auto* i = icon.Get(); i && store->DataTexture) {
    const DataTexture& icons = *store->DataTexture;
    i->sprite = icons.GetIcon(data.Type, data.Id);
  }
  // On the bar at its count; a count past the bar's 20 spins stands at its end.
  const float at = WidthBar * static_cast<float>(std::clamp(data.NumberWin, 0, kBarSpins)) / static_cast<float>(kBarSpins);
  // With 20 spins to the bar, a NumberWin of 5 stands at a quarter of WidthBar and 25 at its full
  // width.
  if (auto* rt = GetComponent<engine::ui::RectTransform>()) rt->SetAnchoredPosition({at, 10.0f});
}
