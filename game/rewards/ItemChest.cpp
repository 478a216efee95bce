/*
 * Runs one chest: Init closes it and stores its reward, and a tap spends a key and shows either
 * coins or the big prize. The chests of a room share state through their PopupChestKey, whose
 * IsOpenPrize records that the big prize is out. An opening ends with the popup's SetLayoutKey,
 * after the wallet and the flag have changed.
 */
#include "game/rewards/ItemChest.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/kit/GameContext.h"
#include "game/kit/Helper.h"
#include "game/rewards/PopupChestKey.h"
#include "game/screens/PopupDialogCanvas.h"
#include "game/vocab/Saturating.h"

// The listener is added here and not in Init, so filling the chest again does not add a second one
// that would charge two keys for a tap.
void ItemChest::Start() {
  if (auto* b = btnChest.Get()) b->onClick.AddListener([this] { OnClickBtnChest(); });
}

void ItemChest::Init(PopupChestKey* popup, const RewardEndGame& r) {
  popupChestKey = engine::Ref<PopupChestKey>(popup);
  reward = r;
  if (auto* b = btnChest.Get()) b->gameObject()->SetActive(true);
  if (auto* o = objRewardCoin.Get()) o->SetActive(false);
  if (auto* t = txtAmountCoin.Get()) t->gameObject()->SetActive(false);
  if (auto* i = imgIconReward.Get()) i->gameObject()->SetActive(false);
  // Resets a flag the room's chests share, so fill all of them before the first is opened; a later
  // Init would let the big prize be given again.
  if (popup) popup->IsOpenPrize = false;
}

void ItemChest::OnClickBtnChest() {
  GameContext* gm = GameContext::Current();
  PopupChestKey* popup = popupChestKey.Get();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  if (!data || !popup) return;
  Profile& wallet = *gm->GetProfile();
  if (wallet.GetKey() <= 0) {
    if (PopupDialogCanvas* d = PopupDialogCanvas::Instance(engine())) d->Show("dialog.not_enough_key");
    return;
  }
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundReward();
  // With its button hidden the chest takes no more taps until Init shows it again.
  if (auto* b = btnChest.Get()) b->gameObject()->SetActive(false);
  // The key goes first: a kill between the two writes cannot open a chest for nothing.
  wallet.AddKey(-1, Helper::video_reward_chest_key);
  auto showCoins = [&](int coins) {
    if (auto* t = txtAmountCoin.Get()) {
      t->SetText(fmt::format("+{}", coins));
      t->gameObject()->SetActive(true);
    }
    if (auto* o = objRewardCoin.Get()) o->SetActive(true);
  };
  // Coins come out if NumberWatchVideo is 0 or the big prize is already out. Otherwise the first
  // chest tapped gives the prize, whichever one it is.
  if (popup->NumberWatchVideo <= 0 || popup->IsOpenPrize) {
    const int coins = Helper::GetRandomGoldReward(engine().random());
    showCoins(coins);
    wallet.AddGold(coins, Helper::video_reward_chest_key);
  } else {
    popup->IsOpenPrize = true;
    // A reward already owned is paid in coins instead; a negative NumberCoinReplace adds nothing
    // to the wallet.
    if (data->GetUnlockSkin(reward.Type, reward.Id)) {
      showCoins(reward.NumberCoinReplace);
      wallet.AddGold(std::max(0, reward.NumberCoinReplace), Helper::video_reward_chest_key);
    } else {
      if (auto* i = imgIconReward.Get()) {
        if (data->DataTexture) {
          const DataTexture& icons = *data->DataTexture;
          i->sprite = icons.GetIcon(reward.Type, reward.Id);
        }
        i->gameObject()->SetActive(true);
      }
      data->SetUnlockSkin(reward.Type, reward.Id);
    }
    // The index moves on in both cases, new unlock or coins.
    data->SetCurrentIndexRewardEndGame(Saturating::Add(data->GetCurrentIndexRewardEndGame(), 1));
  }
  popup->SetLayoutKey();
}
