/*
 * Pays out a won level and advances the reward track. Init() resets the screen, counts the win on
 * the track and starts the effects; Update() then keeps the bonus figure in step with the force
 * bar. The player takes either the plain coins or the multiplied ones for a video, and paid_ lets
 * one of the two through. Both paths end in ReturnToLobby(), while popups that come later run on
 * the controller.
 */
#include "game/screens/UiWin.h"
#include "engine/lang/Strings.h"
#include "engine/ui/LocalizedText.h"

#include "game/screens/CoinFly.h"
#include "game/screens/PopupRateGame.h"
#include "game/vocab/Saturating.h"

#include <fmt/format.h>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/audio/SoundManager.h"
#include "game/data/DataLevel.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/kit/GameContext.h"
#include "game/kit/Helper.h"
#include "game/kit/Yielders.h"
#include "game/screens/ForceBar.h"
#include "game/screens/PopupDialogCanvas.h"
#include "game/screens/UiController.h"

void UiWin::Start() {
  if (auto* b = btnCollectGold.Get()) b->onClick.AddListener([this] { OnClickBtnNoThank(); });
  if (auto* b = btnX3Coin.Get()) b->onClick.AddListener([this] { OnClickBtnX3Coin(); });
}

// The multiplier follows the needle until payment and is frozen after it, so the figure stays at
// what was paid. The product is clamped at the integer limit instead of wrapping round.
void UiWin::Update() {
  if (ForceBar* bar = forceBar.Get(); bar && !paid_) ratioBonus = bar->GetValue();
  // The needle moves the multiplier a few times a second: format only when the figure changes.
  const int bonus = Saturating::Mul(ratioBonus, _gold);
  if (bonus == shownBonus_) return;
  shownBonus_ = bonus;
  if (auto* t = txtCoinBonus.Get()) t->SetText("+" + engine().GetSystem<engine::Strings>().Number(bonus));
}

// Has to run once per win: SetupRewardEndGame() saves one more step of progress on every call.
void UiWin::Init(int gold) {
  _gold = gold;
  paid_ = false;
  ratioBonus = 3;
  if (auto* o = objFx.Get()) o->SetActive(false);
  if (auto* t = txtCoin.Get()) engine::ui::LocalizedText::Set(t, "win.collect_coins", {{"n", gold}});
  // The same 3 as ratioBonus, so 50 coins show +150 at once, and Update() writes again just when
  // the bar gives another figure.
  shownBonus_ = Saturating::Mul(gold, 3);
  if (auto* t = txtCoinBonus.Get()) t->SetText("+" + engine().GetSystem<engine::Strings>().Number(shownBonus_));
  if (auto* b = btnX3Coin.Get()) b->gameObject()->SetActive(true);
  if (auto* b = btnCollectGold.Get()) b->interactable = true;
  for (auto* icon : {iconReward.Get(), iconRewardBg.Get()})
    if (icon) icon->transform()->SetLocalScale(engine::Vector3(0.3f));
  SetupRewardEndGame();
  StartCoroutine(ShowFx());
}

// Shows the track's current prize, records this win towards it and chooses what follows: the prize
// popup when the track step is complete, otherwise perhaps the rating request. With no track data
// the reward part is left as it is.
void UiWin::SetupRewardEndGame() {
  GameContext* gm = GameContext::Current();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  if (!data || data->DataRewardEndGame.Datas.empty()) return;
  const auto& track = data->DataRewardEndGame.Datas;
  if (auto* t = txtCoinReward.Get()) t->gameObject()->SetActive(false);
  int index = data->GetCurrentIndexRewardEndGame();
  // A stored index outside the track, as after its last prize or with a shorter track, starts
  // again at the first entry and is saved so.
  if (index < 0 || static_cast<size_t>(index) >= track.size()) {
    index = 0;
    data->SetCurrentIndexRewardEndGame(index);
  }
  const RewardEndGame& reward = track[static_cast<size_t>(index)];
  engine::ui::SpriteRef sprite;
  // A prize already owned is shown as its replacement in coins, with the amount beside the coin
  // icon.
  if (data->GetUnlockSkin(reward.Type, reward.Id)) {
    if (data->DataTexture) sprite = data->DataTexture->IconCoin;
    if (auto* t = txtCoinReward.Get()) {
      t->SetText(fmt::format("+{}", reward.NumberCoinReplace));
      t->gameObject()->SetActive(true);
    }
  } else if (data->DataTexture) {
    const DataTexture& icons = *data->DataTexture;
    sprite = icons.GetIcon(reward.Type, reward.Id);
  }
  // The icon keeps the layout's size: the drawn icons are larger than the slot.
  if (auto* i = iconReward.Get()) i->sprite = sprite;
  if (auto* i = iconRewardBg.Get()) i->sprite = sprite;

  // At least 1, so a prize set to 0 wins is earned at once and the division below cannot be by
  // zero.
  const int needed = std::max(1, reward.NumberWin);
  // The stored value does not include this win yet. With 3 needed and 1 stored, progress becomes
  // 2, the bar fills to two thirds and the label is cut to 66%.
  const int progress = Saturating::Add(data->GetProcessReceiveRewardEndGame(), 1);
  data->SetProcessReceiveRewardEndGame(progress);
  if (progress < needed) {
    const int displayLevel = gm->GetDataLevel() ? gm->GetDataLevel()->displayLevel : 0;
    // Asked for just when no prize is due, so the two popups do not compete after the same win.
    if (PopupRateGame::OfferAfterWin(engine(), displayLevel, false)) StartOnController(ShowRateGame(engine()));
  } else {
    // Kept earned until the offer is answered: quitting before it still offers it next time.
    data->SetProcessReceiveRewardEndGame(needed);
    StartOnController(OpenTrackReward(index));
  }
  const float fill = std::min(1.0f, static_cast<float>(progress) / static_cast<float>(needed));
  auto& tweens = engine().GetSystem<engine::TweenManager>();
  // Stops the bar's animation from an earlier showing before refilling it from empty; otherwise
  // both would write the same image.
  auto fillTo = [&](engine::ui::Image* img, engine::Tween& tween) {
    tween.Kill();
    if (!img) return;
    img->SetFillAmount(0.0f);
    tween = tweens.To(
        img, [img] { return img->fillAmount(); }, [img](float v) { img->SetFillAmount(v); }, fill, 1.0f);
  };
  fillTo(imgProcessReward.Get(), tweenFill);
  fillTo(iconReward.Get(), tweenIcon);
  percentReward = static_cast<int>(fill * 100.0f);
  SetPercentReward(percentReward);
}

void UiWin::SetPercentReward(int percent) {
  engine::ui::Text* label = txtProcessReward.Get();
  // Created once and retargeted on later wins, which is why auto-kill is off.
  if (!tweenPercent.IsActive()) {
    tweenPercent = engine()
                       .GetSystem<engine::TweenManager>()
                       .To(
                           this, [this] { return tmpPercent; },
                           [this, label](int v) {
                             tmpPercent = v;
                             if (label) label->SetText(fmt::format("{}%", v));
                           },
                           percent, 1.0f)
                       .SetAutoKill(false)
                       .OnComplete([this, label] {
                         // Reads the member, not the captured percent: the closure dates from the
                         // first win, and percent would still hold that win's figure.
                         // SetupRewardEndGame() sets percentReward before calling here.
                         tmpPercent = percentReward;
                         if (label) label->SetText(fmt::format("{}%", tmpPercent));
                       });
  }
  // Below the figure shown, it is the next item's bar: it fills from nothing, never down.
  if (percent < tmpPercent) tmpPercent = 0;
  tweenPercent.ChangeStartValue(tmpPercent).ChangeEndValue(percent);
  tweenPercent.Restart();
}

// Runs a delayed popup on the controller, so it does not depend on this screen staying up:
// OpenTrackReward() waits 1 s, and the player may have collected and left by then. Without a
// controller the screen runs it itself.
void UiWin::StartOnController(engine::Routine routine) {
  GameContext* gm = GameContext::Current();
  if (UiController* ui = gm ? gm->GetUiController() : nullptr)
    ui->StartCoroutine(std::move(routine));
  else
    StartCoroutine(std::move(routine));
}

engine::Routine UiWin::ShowRateGame(engine::Engine& e) {
  // After the wait just the engine passed in is used, and nothing of the win screen.
  co_await Yielders::Get(0.5f);
  if (PopupRateGame* rate = PopupRateGame::Instance(e)) rate->Show();
}

engine::Routine UiWin::OpenTrackReward(int index) {
  co_await Yielders::Get(1.0f);
  GameContext* gm = GameContext::Current();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  // Everything is looked up and checked again, since the context and the track may have changed
  // during the wait. Taking an index rather than a reference to the entry is what makes this
  // possible.
  if (!data || !gm->GetUiController() || static_cast<size_t>(index) >= data->DataRewardEndGame.Datas.size()) co_return;
  gm->GetUiController()->OpenPopupReward(data->DataRewardEndGame.Datas[static_cast<size_t>(index)], TypeDialogReward::END_GAME);
}

engine::Routine UiWin::ShowFx() {
  co_await Yielders::Get(0.5f);
  if (auto* o = objFx.Get()) {
    // The star pops in rather than appearing.
    o->transform()->SetLocalScale(engine::Vector3(0.2f));
    o->SetActive(true);
    engine::DOScale(o->transform(), 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
  }
  // The track's item grows in from the 0.3 it starts at.
  for (auto* icon : {iconReward.Get(), iconRewardBg.Get()})
    if (icon) engine::DOScale(icon->transform(), 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
}

// Takes the plain amount, without the multiplier. Setting paid_ first shuts out a second tap and a
// video reward that arrives later.
void UiWin::OnClickBtnNoThank() {
  GameContext* gm = GameContext::Current();
  if (!gm || paid_) return;
  paid_ = true;
  gm->GetProfile()->AddGold(_gold, "end_game");
  CoinFly::FromWidget(engine(), txtCoin ? txtCoin->transform() : nullptr, transform());
  if (auto* b = btnCollectGold.Get()) b->interactable = false;
  if (auto* b = btnX3Coin.Get()) b->gameObject()->SetActive(false);
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundReward();
  // Mission 0 counts wins, and it is counted at payout. OnRewardVideo() does the same, and as
  // paid_ admits one of them, a win counts once.
  if (PlayerDataManager* data = gm->GetPlayerDataManager()) data->SetMission(0, Saturating::Add(data->GetMission(0), 1));
  // True asks for the interstitial on the way out; the video path passes false, as the player has
  // just watched an ad.
  StartCoroutine(ReturnToLobby(true));
}

// The click itself locks nothing. If no video can be shown, the status dialog says so and both
// buttons still work.
void UiWin::OnClickBtnX3Coin() {
  RewardAdStatus status = RewardAdStatus::NoVideoNoInterstitialReward;
  if (AdManager* ads = AdManager::Instance())
    status = static_cast<RewardAdStatus>(ads->ShowAdsReward(
        [self = engine::Ref<UiWin>(this)](int) {
          if (UiWin* w = self.Get()) w->OnRewardVideo(1);
        },
        Helper::video_reward_x3_gold_end_game, true));
  PopupDialogCanvas::ShowAdStatus(engine(), status);
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
}

void UiWin::OnRewardVideo(int) {
  // Once per showing, and only while shown: a late or repeated reward pays nothing.
  GameContext* gm = GameContext::Current();
  if (!gm || paid_ || !IsShow()) return;
  paid_ = true;
  if (ForceBar* bar = forceBar.Get()) {
    // The bar is stopped and then read once more, so the payout matches where the needle stands:
    // 50 coins at a value of 4 pay 200.
    bar->StopRunning();
    ratioBonus = bar->GetValue();
  }
  if (auto* b = btnX3Coin.Get()) b->gameObject()->SetActive(false);
  if (auto* b = btnCollectGold.Get()) b->interactable = false;
  gm->GetProfile()->AddGold(Saturating::Mul(_gold, ratioBonus), "video_reward_end_game");
  CoinFly::FromWidget(engine(), txtCoinBonus ? txtCoinBonus->transform() : nullptr, transform());
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundReward();
  if (PlayerDataManager* data = gm->GetPlayerDataManager()) data->SetMission(0, Saturating::Add(data->GetMission(0), 1));
  StartCoroutine(ReturnToLobby(false));
}

// The pause leaves the coin flight and sound time to start. The screen then closes before the ad
// and the level load, and the context is fetched after the wait because it may have gone
// meanwhile.
engine::Routine UiWin::ReturnToLobby(bool isShowInter) {
  co_await Yielders::Get(0.5f);
  OnBackPressed();
  GameContext* gm = GameContext::Current();
  if (!gm) co_return;
  if (isShowInter) gm->ShowInterAdsEndGame("end_game_win");
  gm->LoadLevel();
}
