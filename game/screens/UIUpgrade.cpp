/*
 * Sells two upgrades, power and monster count, for gold, or for a video when the gold is short.
 * Init loads both levels from the stored data; a click then either takes the price or requests a
 * video, and both ways end in the same reward method. That method applies the upgrade, raises the
 * level held here, redraws both buttons and advances a mission. Prices and labels are worked out
 * from numPower and numCount, so these must match what the player owns.
 */
#include "game/screens/UIUpgrade.h"
#include "engine/ui/LocalizedText.h"
#include "game/vocab/Saturating.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/MonsterManager.h"
#include "game/crowd/PlayerController.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/kit/GameContext.h"
#include "game/screens/UiController.h"
#include "game/screens/UiMainLobby.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
  if (auto* g = o.Get()) g->SetActive(on);
}
void SetText(const engine::Ref<engine::ui::Text>& t, const std::string& s) {
  if (auto* x = t.Get()) x->SetText(s);
}
PlayerDataManager* Data() {
  GameContext* gm = GameContext::Current();
  return gm ? gm->GetPlayerDataManager() : nullptr;
}

// Counts one purchase towards mission 3 and then lets the lobby check its mission notice, which
// needs the new count stored first.
void MissionStep() {
  GameContext* gm = GameContext::Current();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  if (!data) return;
  // The saturating add stops at the top of the range, where a plain one would overflow.
  data->SetMission(3, Saturating::Add(data->GetMission(3), 1));
  if (UiController* ui = gm->GetUiController(); ui)
    if (auto* lobby = ui->UiMainLobby.Get()) lobby->CheckNotiMission();
}
}  // namespace

// Levels start at 1 while the table starts at 0, so level 3 reads kPrices[2], which is 300. Any
// level outside 1 to 7, zero and negatives included, costs 1250.
int UIUpgrade::ChangeMoneyPower(int i) {
  static constexpr int kPrices[] = {100, 200, 300, 500, 700, 850, 1000};
  return i >= 1 && i <= 7 ? kPrices[i - 1] : 1250;
}
// Same scheme as the power price: level 2 costs 1000, levels 5 to 7 cost 5000 each, and anything
// outside the table 10000.
int UIUpgrade::ChangeMoneyCount(int i) {
  static constexpr int kPrices[] = {250, 1000, 2500, 4000, 5000, 5000, 5000};
  return i >= 1 && i <= 7 ? kPrices[i - 1] : 10000;
}

void UIUpgrade::Start() {
  if (auto* b = btnPower.Get()) b->onClick.AddListener([this] { OnClickBtnPower(); });
  if (auto* b = btnCount.Get()) b->onClick.AddListener([this] { OnClickBtnCount(); });
}

void UIUpgrade::Init() {
  GameContext* gm = GameContext::Current();
  if (!gm || !gm->GetDataLevel() || !gm->GetPlayerDataManager()) return;
  int display = gm->GetDataLevel()->displayLevel;
  // The first level offers no upgrades; the return also leaves numPower and numCount as they were.
  if (display == 1) {
    if (auto* b = btnPower.Get()) b->gameObject()->SetActive(false);
    if (auto* b = btnCount.Get()) b->gameObject()->SetActive(false);
    return;
  }
  // Undoes the hiding done on level 1. Other levels leave the buttons' active state alone.
  if (display == 2) {
    if (auto* b = btnPower.Get()) b->gameObject()->SetActive(true);
    if (auto* b = btnCount.Get()) b->gameObject()->SetActive(true);
  }
  // One level stands for 5 power, the amount OnRewardPower adds: power 0 is level 1, and power 10
  // is level 3. The division drops any remainder, so 12 is level 3 too.
  numPower = gm->GetPlayerDataManager()->GetPowerNow() / 5 + 1;
  numCount = gm->GetPlayerDataManager()->GetCountNow();
  CheckBtnPower();
  CheckBtnCount();
}

void UIUpgrade::CheckBtnPower() {
  GameContext* gm = GameContext::Current();
  if (!gm) return;
  int price = ChangeMoneyPower(numPower);
  engine::ui::LocalizedText::Set(txtPower.Get(), "upgrade.level", {{"n", numPower}});
  // Gold equal to the price is enough: with 300 gold and a price of 300 the coin look shows.
  // OnClickBtnPower makes the same comparison, and the two must agree or the icon would promise
  // the wrong payment.
  bool video = gm->GetProfile()->GetGold() < price;
  // The price shows in both looks: a stale figure beside the video icon read as a bargain.
  SetText(txtMoneyPower, std::to_string(price));
  SetActive(icon_ads_arr, video);
  SetActive(icon_coin_arr, !video);
}

void UIUpgrade::CheckBtnCount() {
  GameContext* gm = GameContext::Current();
  if (!gm) return;
  // At the cap there is no price to show, so the price text is emptied, both icons are hidden and
  // the button stops reacting.
  if (numCount >= kMaxCount) {
    engine::ui::LocalizedText::Set(txtCount.Get(), "upgrade.max");
    SetText(txtMoneyCount, "");
    SetActive(icon_ads_inc, false);
    SetActive(icon_coin_inc, false);
    if (auto* b = btnCount.Get()) b->interactable = false;
    return;
  }
  // Reverses the capped state, in case Init has since loaded a lower count.
  if (auto* b = btnCount.Get()) b->interactable = true;
  int price = ChangeMoneyCount(numCount);
  engine::ui::LocalizedText::Set(txtCount.Get(), "upgrade.level", {{"n", numCount}});
  bool video = gm->GetProfile()->GetGold() < price;
  SetText(txtMoneyCount, std::to_string(price));
  SetActive(icon_ads_inc, video);
  SetActive(icon_coin_inc, !video);
}

void UIUpgrade::OnClickBtnPower() {
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
  GameContext* gm = GameContext::Current();
  if (!gm) return;
  int price = ChangeMoneyPower(numPower);
  // Checked again at the click, since the gold may have changed after the button was last drawn.
  if (gm->GetProfile()->GetGold() < price) {
    gm->AddAdsReward(
        [self = engine::Ref<UIUpgrade>(this)] {
          // The reward may arrive after this panel is gone; the Ref then yields null and nothing
          // happens.
          if (auto* u = self.Get()) u->OnRewardPower();
        },
        "video_upgrade_power");
    return;
  }
  // Paid before the reward, because the reward redraws the buttons from the gold left. With 450
  // gold at level 2, paying 200 leaves 250, so level 3 at 300 correctly shows the video look.
  gm->GetProfile()->AddGold(-price, "");
  OnRewardPower();
}

void UIUpgrade::OnClickBtnCount() {
  if (numCount >= kMaxCount) return;  // maxed: nothing to buy
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
  GameContext* gm = GameContext::Current();
  if (!gm) return;
  int price = ChangeMoneyCount(numCount);
  if (gm->GetProfile()->GetGold() < price) {
    gm->AddAdsReward(
        [self = engine::Ref<UIUpgrade>(this)] {
          if (auto* u = self.Get()) u->OnRewardCount();
        },
        "video_upgrade_count");
    return;
  }
  // As with power, the gold goes first so that the redraw in OnRewardCount sees the new balance.
  gm->GetProfile()->AddGold(-price, "");
  OnRewardCount();
}

void UIUpgrade::OnRewardPower() {
  PlayerController* crowd = PlayerController::Ins();
  // With a crowd present the power goes through its manager; otherwise the stored value is raised
  // directly.
  if (CharacterManager* cm = crowd ? crowd->characterManager.Get() : nullptr)
    cm->AddPowerNow(5);
  else if (PlayerDataManager* data = Data())
    data->SetPowerNow(Saturating::Add(data->GetPowerNow(), 5));
  numPower = Saturating::Add(numPower, 1);
  CheckBtnPower();
  // Both buttons are checked after either purchase, as they draw on the same gold.
  CheckBtnCount();
  MissionStep();
}

void UIUpgrade::OnRewardCount() {
  CharacterManager* cm = nullptr;
  if (PlayerController* crowd = PlayerController::Ins()) cm = crowd->characterManager.Get();
  PlayerDataManager* data = Data();
  if (cm) {
    // Comes first: the lines below take the last monster in the list as the new one and read the
    // count after the addition.
    cm->AddCountMonster(1, true);
    // The newest monster cheers: it wears the crowd's current model.
    MonsterManager* newest = cm->_monstersManagers.empty() ? nullptr : cm->_monstersManagers.back().Get();
    // With an empty list or a monster that is gone, newest is null and the cheer is skipped.
    if (SoundManager* s = SoundManager::Instance(engine()); s && newest) s->PlayFxSound2(newest->soundHappy);
    // Stores the crowd's own count instead of adding one to the stored figure, so the two cannot
    // drift apart.
    if (data) data->SetCountNow(cm->countNow);
  } else if (data) {
    // Without a crowd only the stored count rises, held at kMaxCount.
    data->SetCountNow(std::min(Saturating::Add(data->GetCountNow(), 1), kMaxCount));
  }
  // Held at the cap as well, which is the value CheckBtnCount tests to show the maxed look.
  numCount = std::min(Saturating::Add(numCount, 1), kMaxCount);
  CheckBtnCount();
  CheckBtnPower();
  MissionStep();
}
