/*
 * Shows a mission's progress and pays its coins through one button, steered by two flags:
 * isRvMoney means a claim is waiting, isRvDone that it was paid. Init sets them from the stored
 * count, a click reads them, and a finished video raises the first through OnRewardVideo. The
 * target, the coins and isBtnVideo are only read here, so they must be set before Init runs.
 */
#include "game/rewards/ItemMission.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/kit/GameContext.h"
#include "game/kit/Helper.h"
#include "game/rewards/UIMission.h"

namespace {
void Active(const engine::Ref<engine::GameObject>& o, bool on) {
  if (auto* g = o.Get()) g->SetActive(on);
}
}  // namespace

void ItemMission::Start() {
  if (auto* b = btnMission.Get()) b->onClick.AddListener([this] { OnClickMission(); });
}

void ItemMission::SetProgress(int shown, float fill) {
  if (auto* t = txtNumDone.Get()) t->SetText(fmt::format("{} / {}", shown, numNeed));
  if (auto* i = imgNum.Get()) i->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

void ItemMission::Init(int numNow, bool isDone, int n) {
  numBtn = n;
  // At least 1, so a target of 0 cannot divide by zero. Past the target the label stops at it: a
  // count of 7 against 5 shows 5, and the fill of 1.4 is clamped to 1.
  const int need = std::max(1, numNeed);
  if (isDone) {
    Active(objTick, true);
    Active(objMoney, false);
    Active(objClaim, false);
    SetProgress(need, 1.0f);
    isRvMoney = false;
    isRvDone = true;
    return;
  }
  const bool reached = numNow >= need;
  Active(objTick, false);
  Active(objMoney, !reached);
  Active(objClaim, reached);
  isRvMoney = reached;
  SetProgress(reached ? need : numNow, static_cast<float>(numNow) / static_cast<float>(need));
}

void ItemMission::OnClickMission() {
  GameContext* gm = GameContext::Current();
  if (!gm) return;
  if (isBtnVideo && !isRvMoney) {
    if (!isRvDone) {
      if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
      // The callback keeps a Ref and looks the mission up again, since the cell may be gone when
      // the video ends.
      gm->AddAdsReward(
          [self = engine::Ref<ItemMission>(this)] {
            if (ItemMission* m = self.Get()) m->OnRewardVideo();
          },
          Helper::video_mission);
    }
    // If the callback has already run, the same click goes on to the claim; otherwise the claim
    // needs another click.
    if (!isRvMoney) return;
  }
  if (!isRvMoney || isRvDone) return;
  PlayerDataManager* data = gm->GetPlayerDataManager();
  if (!data) return;
  // The claim is stored first: a kill between the two writes cannot pay it twice.
  data->SetMissionDone(numBtn, 1);
  isRvDone = true;
  gm->GetProfile()->AddGold(std::max(0, numMoney), "daily_mission");
  if (engine::Transform* holder = gm->CoinHolder()) holder->SetLocalPosition({277, -506, 0});
  gm->CreateCoinUI(4);
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundReward();
  Active(objTick, true);
  Active(objClaim, false);
  if (UIMission* screen = gameObject()->GetComponentInParent<UIMission>()) screen->CheckTextDoneMission();
}

void ItemMission::OnRewardVideo() {
  GameContext* gm = GameContext::Current();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  // A repeated callback changes nothing once a claim waits or has been paid.
  if (!data || isRvDone || isRvMoney) return;
  data->SetMission(4, 1);
  Active(objMoney, false);
  Active(objTick, false);
  Active(objClaim, true);
  SetProgress(1, 1.0f);
  // Replaces the text SetProgress just wrote, so the label reads 1 / 1 whatever numNeed holds.
  if (auto* t = txtNumDone.Get()) t->SetText("1 / 1");
  isRvMoney = true;
}
