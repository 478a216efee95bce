/*
 * Shows one prize and settles what happens to the end-of-level track. Init copies the prize, sets
 * the mode and clears paid_, so it must run before each showing. In track mode the video pays the
 * prize and the close button gives it up, and both normally go through SetupNextReward; in claim
 * mode the buttons only close the popup. The track's progress and index live in PlayerDataManager,
 * not here.
 */
#include "game/rewards/PopupRewardEndGame.h"
#include "engine/ui/LocalizedText.h"
#include "game/rewards/RewardName.h"
#include "game/services/TolvarRemoteConfig.h"
#include "game/vocab/Saturating.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/audio/SoundManager.h"
#include "game/crowd/PlayerController.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/kit/GameContext.h"
#include "game/kit/Helper.h"
#include "game/screens/PopupDialogCanvas.h"

namespace {
PlayerDataManager* Data() {
  GameContext* gm = GameContext::Current();
  return gm ? gm->GetPlayerDataManager() : nullptr;
}
void Active(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void PopupRewardEndGame::Start() {
  if (auto* b = btnVideo.Get()) b->onClick.AddListener([this] { OnClickBtnVideo(); });
  if (auto* b = btnClose.Get()) b->onClick.AddListener([this] { OnClickBtnClose(); });
  // Claim shares the close handler, which tells the two apart by mode.
  if (auto* b = btnClaim.Get()) b->onClick.AddListener([this] { OnClickBtnClose(); });
}

void PopupRewardEndGame::Init(const RewardEndGame& r, TypeDialogReward type) {
  reward = r;
  mode = type;
  paid_ = false;
  PlayerDataManager* data = Data();
  if (auto* o = objParentRewards.Get()) o->SetActive(false);
  Active(txtCoinReplace.Get(), false);
  if (data && data->DataTexture) {
    const DataTexture& icons = *data->DataTexture;
    engine::ui::SpriteRef sprite;
    if (data->GetUnlockSkin(r.Type, r.Id)) {
      sprite = icons.IconCoin;
      if (auto* t = txtCoinReplace.Get()) t->SetText(fmt::format("+{}", r.NumberCoinReplace));
      Active(txtCoinReplace.Get(), true);
    } else {
      sprite = icons.GetIcon(r.Type, r.Id);
    }
    if (auto* i = imgIcon.Get()) i->sprite = sprite;
  }
  // Owned already, the track's item is offered as coins: the name says why.
  const bool owned = data && type == TypeDialogReward::END_GAME && data->GetUnlockSkin(r.Type, r.Id);
  if (auto* t = txtRewardName.Get()) engine::ui::LocalizedText::Set(t, RewardName::Key(r.Type, owned), {{"n", r.Id + 1}});
  const bool track = type == TypeDialogReward::END_GAME;
  Active(btnClaim.Get(), !track);
  Active(btnVideo.Get(), track);
  Active(btnClose.Get(), track);
  // Nothing is paid in claim mode, so a coin amount set above is hidden again.
  if (!track) Active(txtCoinReplace.Get(), false);
}

void PopupRewardEndGame::OnClickBtnVideo() {
  RewardAdStatus status = RewardAdStatus::NoVideoNoInterstitialReward;
  if (AdManager* ads = AdManager::Instance()) {
    status = static_cast<RewardAdStatus>(ads->ShowAdsReward(
        [self = engine::Ref<PopupRewardEndGame>(this)](int) {
          if (PopupRewardEndGame* p = self.Get()) p->OnRewardedVideo(1);
        },
        Helper::video_reward_end_game, true));
  }
  PopupDialogCanvas::ShowAdStatus(engine(), status);
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
}

void PopupRewardEndGame::OnRewardedVideo(int) {
  PlayerDataManager* data = Data();
  GameContext* gm = GameContext::Current();
  // Once per showing, and only while up: a late reward would skip the next item.
  if (!data || !gm || paid_ || !IsShow() || mode != TypeDialogReward::END_GAME) return;
  paid_ = true;
  // The prize is still at hand after this, because reward is the popup's own copy and does not
  // follow the track's index.
  SetupNextReward();  // the track moves on first: a kill between cannot pay twice
  if (data->GetUnlockSkin(reward.Type, reward.Id)) {
    // The clamp keeps a negative amount in the data from taking gold away.
    gm->GetProfile()->AddGold(std::max(0, reward.NumberCoinReplace), "reward_track");
  } else {
    data->SetUnlockSkin(reward.Type, reward.Id);
    // The HAT kind is the crowd's pet, as RewardName explains, so this kind alone calls InitPet,
    // after the unlock is stored.
    if (reward.Type == TypeEquipment::HAT)
      if (PlayerController* pc = PlayerController::Ins()) pc->InitPet();
  }
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundReward();
  // Closing must not go through OnClickBtnClose, which would move the track a second time.
  OnBackPressed();
}

void PopupRewardEndGame::OnClickBtnClose() {
  PlayerDataManager* data = Data();
  // Only the track's offer moves the track: a claimed wheel or gift prize leaves it alone.
  if (data && mode == TypeDialogReward::END_GAME) {
    // By default closing loses the item: progress returns to 0 and the index goes up by one. With
    // the setting off only progress is reset, so the same item is offered again once it is earned.
    if (TolvarRemoteConfig::GetBoolConfig("next_reward_end_game_user_lose_it", true))
      SetupNextReward();
    else
      data->SetProcessReceiveRewardEndGame(0);
  }
  OnBackPressed();
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
}

void PopupRewardEndGame::SetupNextReward() {
  PlayerDataManager* data = Data();
  if (!data) return;
  data->SetProcessReceiveRewardEndGame(0);
  // Saturating::Add holds the index at the top of its range instead of overflowing.
  data->SetCurrentIndexRewardEndGame(Saturating::Add(data->GetCurrentIndexRewardEndGame(), 1));
}

// Init hides objParentRewards, so this has to come after it.
void PopupRewardEndGame::ActiveReward() {
  if (auto* o = objParentRewards.Get()) o->SetActive(true);
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundReward();
}
