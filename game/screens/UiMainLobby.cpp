/*
 * Drives the lobby: it wires the buttons to screens, map, pet, gift and level start, and refreshes
 * the level number, badges, key icons and upgrade panel whenever it is shown. Showing and hiding
 * also switch the top bar between its lobby and run layouts. Between showings the key icons follow
 * wallet notifications, through a subscription taken in Start() and given up in OnDestroy(). Game
 * state is fetched from GameContext at each use rather than kept.
 */
#include "game/screens/UiMainLobby.h"
#include "engine/ui/LocalizedText.h"

#include "engine/core/Log.h"
#include "game/crowd/MapManager.h"
#include "game/crowd/PetController.h"
#include "game/vocab/EnumText.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/ads/RewardAdStatus.h"
#include "game/audio/SoundManager.h"
#include "game/crowd/CharacterUI.h"
#include "game/crowd/PlayerController.h"
#include "game/data/DataShopSkin.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/kit/DateTime.h"
#include "game/kit/GameContext.h"
#include "game/kit/Helper.h"
#include "game/screens/PopupDialogCanvas.h"
#include "game/screens/UIUpgrade.h"
#include "game/screens/UiController.h"
#include "game/screens/UiTop.h"
#include "game/screens/WaitingCanvas.h"
#include "game/screens/WatchVideo.h"
#include "game/services/Analytics.h"

namespace {
PlayerDataManager* Data() {
  GameContext* gm = GameContext::Current();
  return gm ? gm->GetPlayerDataManager() : nullptr;
}
void ButtonSound(engine::Engine& e) {
  if (SoundManager* s = SoundManager::Instance(e)) s->PlaySoundButton();
}
}  // namespace

engine::GameObject* UiMainLobby::BtnPlay() const {
  engine::ui::Button* b = btnHide.Get();
  return b ? b->gameObject() : nullptr;
}

void UiMainLobby::Start() {
  if (auto* b = btnHide.Get()) b->onClick.AddListener([this] { OnClickPlay(); });
  // This listener adds the click sound and nothing else; no panel is opened from here.
  if (auto* b = btnSetting.Get()) b->onClick.AddListener([this] { ButtonSound(engine()); });
  if (auto* b = btnDaily.Get())
    b->onClick.AddListener([this] {
      if (GameContext* gm = GameContext::Current())
        if (UiController* ui = gm->GetUiController()) ui->OpenUIDalyReward();
      ButtonSound(engine());
    });
  if (auto* b = btnMission.Get())
    b->onClick.AddListener([this] {
      if (GameContext* gm = GameContext::Current())
        if (UiController* ui = gm->GetUiController()) ui->OpenUIMission();
      ButtonSound(engine());
    });
  if (auto* b = btnLuckySpin.Get())
    b->onClick.AddListener([this] {
      if (GameContext* gm = GameContext::Current())
        if (UiController* ui = gm->GetUiController()) ui->OpenLuckyWheel();
      ButtonSound(engine());
    });
  if (auto* b = btnSkin.Get())
    b->onClick.AddListener([this] {
      if (GameContext* gm = GameContext::Current())
        if (UiController* ui = gm->GetUiController()) ui->OpenShopCharacter();
      ButtonSound(engine());
    });
  if (auto* b = btnMap.Get()) b->onClick.AddListener([this] { OnClickBtnMap(); });
  if (auto* b = btnPet.Get()) b->onClick.AddListener([this] { OnClickBtnPet(); });
  if (auto* b = btnGift.Get()) b->onClick.AddListener([this] { OnClickBtnGift(); });
  // The handle is kept for OnDestroy(). If there is no player data yet, nothing is subscribed and
  // the icons change just when RefreshKeys() is called from here or from Init().
  if (PlayerDataManager* data = Data())
    keySubscription_ = data->actionUITop.Subscribe([self = engine::Ref<UiMainLobby>(this)](TypeItem type) {
      if (UiMainLobby* l = self.Get(); l && type == TypeItem::Key) l->RefreshKeys();
    });
  RefreshKeys();
}

void UiMainLobby::OnDestroy() {
  // A handle of 0 means Start() never subscribed, so there is nothing to remove.
  if (PlayerDataManager* data = Data(); data && keySubscription_) data->actionUITop.Unsubscribe(keySubscription_);
}

void UiMainLobby::RefreshKeys() {
  GameContext* gm = GameContext::Current();
  const int keys = gm && gm->GetProfile() ? gm->GetProfile()->GetKey() : 0;
  // With 2 keys, icons 0 and 1 are lit and the rest dimmed. More keys than icons lights them all,
  // and a missing profile counts as 0 keys.
  for (size_t i = 0; i < listImgKeys.size(); ++i)
    if (engine::ui::Image* img = listImgKeys[i].Get())
      img->color = static_cast<int>(i) < keys ? engine::Color::White() : engine::Color(0.2f, 0.2f, 0.3f, 0.6f);
}

void UiMainLobby::Hack() {
  if (GameContext* gm = GameContext::Current(); gm && gm->GetProfile()) gm->GetProfile()->AddGold(100000, "");
}

void UiMainLobby::OnClickBtnMap() {
  PlayerController* pc = PlayerController::Ins();
  MapManager* map = pc ? pc->mapManager.Get() : nullptr;
  if (!map) return;
  // Whatever is neither factory nor city leads back to factory, so the cycle continues from any
  // theme.
  const TypeMap next = map->typeMap == TypeMap::FACTORY ? TypeMap::CITY : map->typeMap == TypeMap::CITY ? TypeMap::HALLOWEEN : TypeMap::FACTORY;
  engine::Log::Error(EnumName(next));
  // The chosen theme stays: re-deriving it from the level number would undo the press.
  map->InitTheme(next);
}

void UiMainLobby::OnClickBtnGift() {
  // While this overlay is shown, UiController::Back() takes the back key and closes nothing, so
  // the wait for a video cannot be left that way.
  if (WaitingCanvas* wait = WaitingCanvas::Instance(engine())) wait->Show("", nullptr, 15.0f);
  StartCoroutine(WatchVideo::Run(
      engine(),
      [self = engine::Ref<UiMainLobby>(this)](int) {
        if (UiMainLobby* l = self.Get()) l->OnGiftReward();
      },
      std::string(Helper::video_reward_gift_box)));
}

// Runs when the video's reward arrives. It tries for a shop item first and falls back to coins, so
// a lucky draw with nothing left to give still pays.
void UiMainLobby::OnGiftReward() {
  GameContext* gm = GameContext::Current();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  if (!data) return;
  // Recorded before the prize is chosen, so the time is kept whether an item or coins follow.
  data->SetTimeLoginOpenGift(DateTime::Now().ToString());
  // One time in five the gift is an item from the shop that is not owned and that the wheel
  // does not give: a skin when there is one, else a hat.
  if (engine().random().Range(0, 100) > 79)
    if (const DataShopSkin* catalogue =
            gm->GetUiController() && gm->GetUiController()->ShopCharater ? gm->GetUiController()->ShopCharater->Catalogue() : nullptr) {
      // Hats are looked at just when no skin qualifies. If both lists come out empty, the loop
      // ends and the coins below are paid.
      for (TypeEquipment kind : {TypeEquipment::SKIN, TypeEquipment::HAT}) {
        std::vector<int> ids;
        for (const DataShop& row : catalogue->GetDataShop(static_cast<int>(kind)))
          if (!row.Has(TypeUnlockSkin::SPIN) && !data->GetUnlockSkin(kind, row.idSkin)) ids.push_back(row.idSkin);
        if (ids.empty()) continue;
        // The upper end is left out, so the size of the list is the right bound and each candidate
        // has the same chance. The list is not empty here.
        const int id = ids[static_cast<size_t>(engine().random().Range(0, static_cast<int>(ids.size())))];
        gm->GetUiController()->OpenPopupReward(RewardEndGame{kind, id, 1, 0}, TypeDialogReward::LUCKY_WHEEL);
        // The unlock does not wait for the popup: OpenPopupReward() shows nothing when one is
        // already up, and the item is granted all the same.
        data->SetUnlockSkin(kind, id);
        return;
      }
    }
  // The + 1 brings the maximum within reach: Range(200, 1000) gives 200 to 999.
  gm->GetProfile()->AddGold(engine().random().Range(kGiftCoinsMin, kGiftCoinsMax + 1), "gift_box");
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundReward();
}

void UiMainLobby::OnClickBtnPet() {
  PlayerController* pc = PlayerController::Ins();
  if (!pc) return;
  if (PetController* pet = pc->petController.Get()) {
    engine().Destroy(pet->gameObject());
    // The reference is cleared along with the destroy request, so the next press finds no pet and
    // creates one.
    pc->petController = engine::Ref<PetController>();
  } else {
    pc->InitPet();
  }
}

void UiMainLobby::Show(bool isShown, bool isHideMain) {
  UICanvas::Show(isShown, isHideMain);
  // The top bar follows this screen: lobby layout while shown, run layout as soon as it hides.
  if (GameContext* gm = GameContext::Current())
    if (UiController* ui = gm->GetUiController())
      if (::UiTop* top = ui->UiTop.Get()) top->SetRunLayout(!isShown);
  if (isShown)
    Init();
  else if (engine::GameObject* play = BtnPlay())
    play->SetActive(false);
}

// Brings the whole screen up to date, and is called on each showing. Until a level is loaded it
// changes nothing, since the texts and the hint depend on its number.
void UiMainLobby::Init() {
  GameContext* gm = GameContext::Current();
  if (!gm || !gm->GetDataLevel()) return;
  int display = gm->GetDataLevel()->displayLevel;
  if (auto* t = txtCurentLevel.Get()) engine::ui::LocalizedText::Set(t, "lobby.level", {{"n", display}});
  // Just levels 1 and 2 place the hint; on later levels it stays where it was last put.
  if (engine::Transform* hint = tranTextTap.Get()) {
    if (display == 2) hint->SetLocalPosition({0, -485, 0});
    if (display == 1) {
      hint->SetLocalPosition({0, -277, 0});
      // The first level also hides the crowd's number, as the lose screen does.
      if (PlayerController* crowd = PlayerController::Ins())
        if (CharacterUI* label = crowd->characterUI.Get())
          if (engine::Transform* p = label->imgPower.Get()) p->gameObject()->SetActive(false);
    }
  }
  if (UIUpgrade* upgrade = GetComponent<UIUpgrade>()) upgrade->Init();
  RefreshKeys();
  CheckNotiDailyReward();
  CheckNotiMission();
}

void UiMainLobby::CheckNotiDailyReward() {
  PlayerDataManager* data = Data();
  if (auto* o = objNotiDaily.Get(); o && data) o->SetActive(!data->IsReceivedDailyReward());
}

void UiMainLobby::CheckNotiMission() {
  // The pairs are mission index and progress needed. Mission 0 goes up by one with each win paid
  // out by UiWin, so it lights the badge at 5 wins.
  bool any = CheckDoneNoti(0, 5) || CheckDoneNoti(1, 2) || CheckDoneNoti(2, 3) || CheckDoneNoti(3, 3) || CheckDoneNoti(4, 1);
  if (auto* o = objNotiMission.Get()) o->SetActive(any);
}

// True while a reward is waiting: mission 1 with progress 2 and its done mark at 0 counts, and
// stops counting once the mark is set.
bool UiMainLobby::CheckDoneNoti(int numMisson, int numNeed) const {
  PlayerDataManager* data = Data();
  return data && data->GetMission(numMisson) >= numNeed && data->GetMissionDone(numMisson) == 0;
}

bool UiMainLobby::CheckDoneMisson() const {
  PlayerDataManager* data = Data();
  // Without data the missions count as not done, so UiController::CheckOpenUI() may still open
  // their screen.
  if (!data) return false;
  for (int i = 0; i < 5; ++i)
    if (data->GetMissionDone(i) == 0) return false;
  return true;
}

// Starts the level directly, without the boost screen that OnClickPlay() may put in between.
void UiMainLobby::OnClickBtnImposter() {
  if (GameContext* gm = GameContext::Current()) gm->StartCurrentLevel();
  Show(false, true);
  ButtonSound(engine());
}

void UiMainLobby::OnClickPlay() {
  GameContext* gm = GameContext::Current();
  // A press before a level is ready is ignored and the lobby stays up, so the player can press
  // again.
  if (!gm || !gm->HasLevel()) return;
  // The first level goes straight into the run, even when a boost screen exists.
  if (gm->GetDataLevel()->displayLevel == 1) {
    gm->StartCurrentLevel();
  } else if (UiController* ui = gm->GetUiController(); ui && ui->UIChooseEnterIngame) {
    ui->OpenUIChoose();
  } else {
    // The boost screen belongs to the lobby's content; without one the level starts at once.
    gm->StartCurrentLevel();
  }
  // The lobby hides on every path, so the top bar already has its run layout while the boost
  // screen is open.
  Show(false, true);
  ButtonSound(engine());
}
