#include "engine/core/GameObject.h"
#include "game/screens/UiWin.h"
#include "game/flow/Saturating.h"

#include <fmt/format.h>

#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/audio/SoundManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/flow/GameManager.h"
#include "game/flow/Helper.h"
#include "game/flow/Yielders.h"
#include "game/screens/ForceBar.h"
#include "game/screens/PopupDialogCanvas.h"

void UiWin::Start() {
  if (auto* b = btnCollectGold.Get()) b->onClick.AddListener([this] { OnClickBtnNoThank(); });
  if (auto* b = btnX3Coin.Get()) b->onClick.AddListener([this] { OnClickBtnX3Coin(); });
}

void UiWin::Update() {
  if (ForceBar* bar = forceBar.Get(); bar && !paid_) ratioBonus = bar->GetValue();
  // The needle moves the multiplier a few times a second: format only when the figure changes.
  const int bonus = Saturating::Mul(ratioBonus, _gold);
  if (bonus == shownBonus_) return;
  shownBonus_ = bonus;
  if (auto* t = txtCoinBonus.Get()) t->SetText(fmt::format("+{}", bonus));
}

void UiWin::Init(int gold) {
  _gold = gold;
  paid_ = false;
  ratioBonus = 3;
  if (auto* o = objFx.Get()) o->SetActive(false);
  if (auto* t = txtCoin.Get()) t->SetText(fmt::format("COLLECT {}", gold));
  shownBonus_ = Saturating::Mul(gold, 3);
  if (auto* t = txtCoinBonus.Get()) t->SetText(fmt::format("+{}", shownBonus_));
  if (auto* b = btnX3Coin.Get()) b->gameObject()->SetActive(true);
  if (auto* b = btnCollectGold.Get()) b->interactable = true;
  StartCoroutine(ShowFx());
}

engine::Routine UiWin::ShowFx() {
  co_await Yielders::Get(0.5f);
  if (auto* o = objFx.Get()) {
    // The star pops in rather than appearing.
    o->transform()->SetLocalScale(engine::Vector3(0.2f));
    o->SetActive(true);
    engine::DOScale(o->transform(), 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
  }
}

void UiWin::OnClickBtnNoThank() {
  GameManager* gm = GameManager::Instance();
  if (!gm || paid_) return;
  paid_ = true;
  gm->GetProfile()->AddGold(_gold, "end_game");
  if (auto* b = btnCollectGold.Get()) b->interactable = false;
  if (auto* b = btnX3Coin.Get()) b->gameObject()->SetActive(false);
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundReward();
  if (PlayerDataManager* data = gm->GetPlayerDataManager()) data->SetMission(0, Saturating::Add(data->GetMission(0), 1));
  StartCoroutine(ReturnToLobby(true));
}

void UiWin::OnClickBtnX3Coin() {
  RewardAdStatus status = RewardAdStatus::NoVideoNoInterstitialReward;
  if (AdManager* ads = AdManager::Instance())
    status = static_cast<RewardAdStatus>(ads->ShowAdsReward([self = engine::Ref<UiWin>(this)](int) {
      if (UiWin* w = self.Get()) w->OnRewardVideo(1);
    }, Helper::video_reward_x3_gold_end_game, true));
  PopupDialogCanvas::ShowAdStatus(engine(), status);
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
}

void UiWin::OnRewardVideo(int) {
  // Once per showing, and only while shown: a late or repeated reward pays nothing.
  GameManager* gm = GameManager::Instance();
  if (!gm || paid_ || !IsShow()) return;
  paid_ = true;
  if (ForceBar* bar = forceBar.Get()) {
    bar->StopRunning();
    ratioBonus = bar->GetValue();
  }
  if (auto* b = btnX3Coin.Get()) b->gameObject()->SetActive(false);
  if (auto* b = btnCollectGold.Get()) b->interactable = false;
  gm->GetProfile()->AddGold(Saturating::Mul(_gold, ratioBonus), "video_reward_end_game");
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundReward();
  if (PlayerDataManager* data = gm->GetPlayerDataManager()) data->SetMission(0, Saturating::Add(data->GetMission(0), 1));
  StartCoroutine(ReturnToLobby(false));
}

engine::Routine UiWin::ReturnToLobby(bool isShowInter) {
  co_await Yielders::Get(0.5f);
  OnBackPressed();
  GameManager* gm = GameManager::Instance();
  if (!gm) co_return;
  if (isShowInter) gm->ShowInterAdsEndGame("end_game_win");
  gm->LoadLevel();
}
