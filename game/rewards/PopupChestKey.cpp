/*
 * Runs the chest room, where keys are spent on chests and a video brings more. Init resets the
 * room for one reward and sets up the chests, and SetLayoutKey then matches the key icons and
 * buttons to the profile's key count. That count lives in the profile, while NumberWatchVideo
 * belongs to the visit and decides when Done appears. SetLayoutKey has to be called again after
 * the count changes for the buttons to follow.
 */
#include "game/rewards/PopupChestKey.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/AdManager.h"
#include "game/audio/SoundManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/kit/GameContext.h"
#include "game/kit/Helper.h"
#include "game/rewards/ItemChest.h"
#include "game/screens/PopupDialogCanvas.h"
#include "game/screens/UiController.h"
#include "game/screens/UiMainLobby.h"

namespace {
// Without a context or profile the count reads as 0, which the room treats as having no keys.
int Keys() {
  GameContext* gm = GameContext::Current();
  return gm && gm->GetProfile() ? gm->GetProfile()->GetKey() : 0;
}
void Active(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void PopupChestKey::Start() {
  if (auto* b = btnVideo.Get()) b->onClick.AddListener([this] { OnClickBtnVideo(); });
  if (auto* b = btnClose.Get()) b->onClick.AddListener([this] { OnClickBtnClose(); });
  if (auto* b = btnDone.Get()) b->onClick.AddListener([this] { OnClickBtnDone(); });
}

void PopupChestKey::Show(bool isShown, bool isHideMain) {
  UICanvas::Show(isShown, isHideMain);
  // Only hiding the room wakes the lobby again.
  if (!isShown)
    if (GameContext* gm = GameContext::Current())
      if (UiController* ui = gm->GetUiController())
        if (UiMainLobby* lobby = ui->UiMainLobby.Get()) lobby->ActiveMainLobby();
}

void PopupChestKey::Init(const RewardEndGame& r) {
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundReward();
  IsOpenPrize = false;
  Active(btnDone.Get(), false);
  reward = r;
  NumberWatchVideo = 0;
  Active(btnVideo.Get(), false);
  for (auto& k : listObjKeys)
    if (auto* o = k.Get()) o->SetActive(true);
  GameContext* gm = GameContext::Current();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  if (data && data->DataTexture)
    if (auto* i = imgIconReward.Get()) {
      const DataTexture& icons = *data->DataTexture;
      // An item the player owns is shown as a coin, because the prize is then paid in coins.
      i->sprite = data->GetUnlockSkin(r.Type, r.Id) ? icons.IconCoin : icons.GetIcon(r.Type, r.Id);
    }
  for (auto& c : listChest)
    if (ItemChest* chest = c.Get()) chest->Init(this, r);
  // The room as the keys really stand: entered with none, the video is there at once.
  SetLayoutKey();
}

// With 2 keys, icons 0 and 1 are on and the rest off. The video is offered only at zero keys, and
// from the second video on Done replaces it whatever the count. Nothing here hides Done again;
// Init does that for the next visit.
void PopupChestKey::SetLayoutKey() {
  const int keys = Keys();
  for (size_t i = 0; i < listObjKeys.size(); ++i)
    if (auto* o = listObjKeys[i].Get()) o->SetActive(static_cast<int>(i) < keys);
  Active(btnVideo.Get(), keys <= 0);
  if (NumberWatchVideo > 1) {
    Active(btnDone.Get(), true);
    Active(btnVideo.Get(), false);
  }
}

void PopupChestKey::OnClickBtnVideo() {
  RewardAdStatus status = RewardAdStatus::NoVideoNoInterstitialReward;
  if (AdManager* ads = AdManager::Instance()) {
    status = static_cast<RewardAdStatus>(ads->ShowAdsReward(
        [self = engine::Ref<PopupChestKey>(this)](int) {
          if (PopupChestKey* p = self.Get()) p->OnRewardedVideo(1);
        },
        Helper::video_reward_chest_key, true));
  }
  PopupDialogCanvas::ShowAdStatus(engine(), status);
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
}

void PopupChestKey::OnRewardedVideo(int x) {
  if (x <= 0 && !IsShow()) return;
  GameContext* gm = GameContext::Current();
  if (!gm || !gm->GetProfile()) return;
  gm->GetProfile()->AddKey(3, Helper::video_reward_chest_key);
  // The icons are lit directly, not through SetLayoutKey, so after the second video Done waits for
  // the next SetLayoutKey call.
  for (auto& k : listObjKeys)
    if (auto* o = k.Get()) o->SetActive(true);
  NumberWatchVideo += 1;
  Active(btnVideo.Get(), false);
}

void PopupChestKey::OnClickBtnClose() {
  // The keys left are given up with the room (as designed); Done keeps them.
  if (GameContext* gm = GameContext::Current(); gm && gm->GetProfile()) gm->GetProfile()->AddKey(-Keys(), "");
  OnBackPressed();
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
}

void PopupChestKey::OnClickBtnDone() {
  OnBackPressed();
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
}
