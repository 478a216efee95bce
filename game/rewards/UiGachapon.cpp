#include "game/rewards/UiGachapon.h"
#include "engine/ui/LocalizedText.h"

#include "engine/ui/Text.h"
#include "game/rewards/RewardName.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/crowd/MapManager.h"
#include "game/crowd/PlayerController.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/kit/GameContext.h"
#include "game/kit/Helper.h"
#include "game/kit/ListUlti.h"
#include "game/kit/Yielders.h"
#include "game/rewards/ShopCharacter.h"
#include "game/screens/UiController.h"
#include "game/screens/UiMainLobby.h"
#include "game/vocab/Saturating.h"

namespace {
void Active(const engine::Ref<engine::GameObject>& o, bool on) {
  if (auto* g = o.Get()) g->SetActive(on);
}
// Takes the sound as a member pointer, so the test for a missing SoundManager stands in one place.
void Sound(engine::Engine& e, void (SoundManager::*play)()) {
  if (SoundManager* s = SoundManager::Instance(e)) (s->*play)();
}
}  // namespace

void UiGachapon::Start() {
  for (auto* b : {btnGacha.Get(), btnGachaShop.Get()})
    if (b) b->onClick.AddListener([this] { OnClickBtnGacha(); });
  if (auto* b = btnClose.Get()) b->onClick.AddListener([this] { OnClickBtnClose(); });
  if (auto* b = btnGachaByVid.Get()) b->onClick.AddListener([this] { OnClickBtnGachaByVid(); });
  if (auto* b = btnGachaByGold.Get()) b->onClick.AddListener([this] { OnClickBtnGachaByGold(); });
  if (auto* b = btnClaim.Get()) b->onClick.AddListener([this] { OnClickBtnClaim(); });
}

void UiGachapon::OnDisable() { DisableEnoughCoin(); }

// These are the sizes SetUpReward relies on: a prize to draw, a deck reaching past rewardPosition
// and covering the images, and an icon for each prize. With rewardPosition at 17 the deck needs at
// least 18 entries. A negative position turns into a huge size_t and fails the test.
bool UiGachapon::Playable() const {
  const size_t deck = dataGachapon.listIndex.size();
  return !dataGachapon.listGachaponRewards.empty() && deck > static_cast<size_t>(rewardPosition) && deck >= listImage.size() &&
         listIcon.size() >= dataGachapon.listGachaponRewards.size();
}

// Asking for on is not enough: without a valid table the buttons stay off.
void UiGachapon::SetRollButtons(bool on) {
  const bool playable = on && Playable();
  for (auto* b : {btnGachaByVid.Get(), btnGachaByGold.Get()})
    if (b) b->interactable = playable;
}

// Reopening the panel during a roll must not free the buttons, hence !rolling_.
void UiGachapon::OnClickBtnGacha() {
  Active(panelGacha, true);
  SetRollButtons(!rolling_);
  Sound(engine(), &SoundManager::PlaySoundButton);
  Active(objShop, false);
}

void UiGachapon::OnClickBtnClose() {
  Sound(engine(), &SoundManager::PlaySoundButton);
  DisableEnoughCoin();
  Active(panelGacha, false);
  Active(objShop, true);
}

void UiGachapon::OnClickBtnGachaByVid() {
  if (rolling_ || !Playable()) return;
  if (GameContext* gm = GameContext::Current()) {
    gm->AddAdsReward(
        [self = engine::Ref<UiGachapon>(this)] {
          if (UiGachapon* g = self.Get()) g->OnReward(1);
        },
        Helper::video_gacha);
  }
  Sound(engine(), &SoundManager::PlaySoundButton);
}

void UiGachapon::OnClickBtnGachaByGold() {
  Sound(engine(), &SoundManager::PlaySoundButton);
  GameContext* gm = GameContext::Current();
  if (!gm || rolling_ || !Playable()) return;  // no prize to give: nothing taken
  if (gm->GetProfile()->GetGold() < GOLD_PRICE) {
    Active(objDontEnoughCoin, true);
    StartCoroutine(HideNoticeLater(++noticeGeneration_));
    return;
  }
  // The prize first, then the coins: a kill between the two cannot take coins for nothing.
  OnReward(1);
  gm->GetProfile()->AddGold(-GOLD_PRICE, "gacha_by_gold");
}

// This is the one place that clears rolling_, so without a claim the roll buttons stay locked.
void UiGachapon::OnClickBtnClaim() {
  Sound(engine(), &SoundManager::PlaySoundButton);
  Active(panelReward, false);
  Active(panelGachaRoll, false);
  rolling_ = false;
  SetRollButtons(true);
}

void UiGachapon::DisableEnoughCoin() {
  ++noticeGeneration_;  // a wait still running hides nothing later
  Active(objDontEnoughCoin, false);
}

engine::Routine UiGachapon::HideNoticeLater(int generation) {
  co_await Yielders::Get(kNoticeSeconds);
  if (generation == noticeGeneration_) DisableEnoughCoin();
}

void UiGachapon::OnReward(int x) {
  GameContext* gm = GameContext::Current();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  if (x < 1 || !data || !Playable()) return;
  // A video that pays during a roll still gives its prize; the buttons wait for the claim.
  rolling_ = true;
  SetRollButtons(false);
  DisableEnoughCoin();
  data->SetMission(2, Saturating::Add(data->GetMission(2), 1));
  if (UiController* ui = gm->GetUiController())
    if (UiMainLobby* lobby = ui->UiMainLobby.Get()) lobby->CheckNotiMission();
  SetUpReward();
  Sound(engine(), &SoundManager::PlaySoundSpin);
  Active(panelGachaRoll, true);
  Active(panelReward, false);
  StartCoroutine(Roll());
}

engine::Routine UiGachapon::Roll() {
  co_await Yielders::Get(GACHATIME);
  Sound(engine(), &SoundManager::PlaySoundReward);
  Active(panelReward, true);
}

void UiGachapon::SetUpReward() {
  GameContext* gm = GameContext::Current();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  if (!data || !Playable()) return;
  auto& random = engine().random();
  const int count = static_cast<int>(dataGachapon.listGachaponRewards.size());
  const int prev = rewardId;
  rewardId = random.Range(0, count);
  auto shell = [&](int capsule, int look) {
    if (capsule >= 0 && capsule < static_cast<int>(listHolder.size()) && look < static_cast<int>(listIconHolder.size()))
      if (auto* h = listHolder[static_cast<size_t>(capsule)].Get()) h->sprite = listIconHolder[static_cast<size_t>(look)];
  };
  shell(specialIndex, 0);
  specialIndex = random.Range(0, 10) <= 3 ? rewardPosition : random.Range(0, static_cast<int>(listImage.size()));
  shell(specialIndex, 1);
  if (rewardId == prev) rewardId = (prev + 1) % count;  // never the same prize twice in a row
  if (auto* p = packReward.Get(); p && listIconHolder.size() > 3) p->sprite = listIconHolder[specialIndex == rewardPosition ? 3 : 2];
  std::vector<int>& deck = dataGachapon.listIndex;
  ListUlti::Shuffle(deck, random);
  auto at = std::find(deck.begin(), deck.end(), rewardId);
  if (at != deck.end())
    std::iter_swap(at, deck.begin() + rewardPosition);
  else
    deck[static_cast<size_t>(rewardPosition)] = rewardId;
  for (size_t i = 0; i < listImage.size(); ++i)
    if (auto* img = listImage[i].Get()) img->sprite = listIcon[static_cast<size_t>(deck[i])];
  if (auto* icon = iconReward.Get()) icon->sprite = listIcon[static_cast<size_t>(rewardId)];
  const GachaponReward& prize = dataGachapon.listGachaponRewards[static_cast<size_t>(rewardId)];
  if (auto* t = txtRewardName.Get()) engine::ui::LocalizedText::Set(t, RewardName::Key(prize.typeEquipment), {{"n", prize.id + 1}});
  data->SetUnlockSkin(prize.typeEquipment, prize.id);  // owned already: worn again
  if (PlayerController* pc = PlayerController::Ins()) {
    if (prize.typeEquipment == TypeEquipment::SKIN)
      if (MapManager* map = pc->mapManager.Get()) map->ChangeSkinEnemyFull();
    if (prize.typeEquipment == TypeEquipment::HAT) pc->InitPet();
  }
  if (UiController* ui = gm->GetUiController())
    if (auto* shop = dynamic_cast<ShopCharacter*>(ui->ShopCharater.Get())) shop->ReloadLayout(static_cast<int>(prize.typeEquipment));
}
