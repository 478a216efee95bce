/*
 * Draws one shop cell from the stored ownership and carries out its buttons. Init turns the item's
 * state into visible buttons; a click checks that state again in the data manager, writes the
 * change there, then updates the crowd, the preview and the cells in that order. The store is the
 * one source of truth: the cell keeps only its kind and a copy of the item's row. kind must be set
 * before Init, which reads it for the icon, the name and the ownership.
 */
#include "game/rewards/ItemSkinShop.h"
#include "engine/ui/LocalizedText.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/CelebrationStyle.h"
#include "game/audio/SoundManager.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/MapManager.h"
#include "game/crowd/PlayerController.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/kit/GameContext.h"
#include "game/kit/Helper.h"
#include "game/rewards/ShopCharacter.h"
#include "game/screens/UiController.h"
#include "game/screens/WaitingCanvas.h"
#include "game/screens/WatchVideo.h"
#include "game/vocab/Saturating.h"

namespace {
PlayerDataManager* Data() {
  GameContext* gm = GameContext::Current();
  return gm ? gm->GetPlayerDataManager() : nullptr;
}
const char* CoinLabel(TypeEquipment k) {
  switch (k) {
    case TypeEquipment::HAT: return "shop_skin_hat";
    case TypeEquipment::SKIN: return "shop_skin";
    case TypeEquipment::PET: return "shop_pet";
    default: return "shop_skill";
  }
}
std::string_view Placement(TypeEquipment k) {
  switch (k) {
    case TypeEquipment::HAT: return Helper::video_shop_hat;
    case TypeEquipment::SKIN: return Helper::video_shop_skin;
    default: return Helper::video_shop_pet;  // pets and skills share it
  }
}
// The crowd and the map follow what is worn.
void Resync(TypeEquipment k) {
  // Without a player there is no crowd to update. A skill matches none of the branches below, so
  // it changes nothing here.
  PlayerController* pc = PlayerController::Ins();
  if (!pc) return;
  if (k == TypeEquipment::HAT) pc->InitPet();
  if (k == TypeEquipment::SKIN)
    if (MapManager* map = pc->mapManager.Get()) map->ChangeSkinEnemyFull();
  if (k == TypeEquipment::PET) {
    if (CharacterEvent* ev = pc->characterEvent.Get()) ev->CheckItemOnMonster();
    if (MapManager* map = pc->mapManager.Get()) map->CheckItemOnMonster();
  }
}
}  // namespace

void ItemSkinShop::Start() {
  if (auto* b = btnView.Get()) b->onClick.AddListener([this] { OnClickBtnView(); });
  for (int i = 0; i < 5; ++i)
    if (auto* b = listBtnBehavior[static_cast<size_t>(i)].Get()) b->onClick.AddListener([this, i] { OnClickBtnBehaviour(i); });
}

void ItemSkinShop::Init(const DataShop& data) {
  dataShop = data;
  // All five start hidden, so a cell reused for another item keeps no button of the last one, and
  // without a data manager none is offered.
  for (auto& b : listBtnBehavior)
    if (auto* x = b.Get()) x->gameObject()->SetActive(false);
  if (auto* t = txtCoin.Get()) t->SetText(std::to_string(data.numberCoinUnlock));
  PlayerDataManager* store = Data();
  if (!store) return;
  if (auto* t = txtName.Get()) {
    if (kind == TypeEquipment::SKILL)
      engine::ui::LocalizedText::Set(t, "skill." + std::string(CelebrationStyle::ForSkill(data.idSkin).name));
    else
      t->SetText("");
  }
  if (store->DataTexture) {
    const DataTexture& icons = *store->DataTexture;
    if (auto* i = icon.Get()) i->sprite = icons.GetIcon(kind, data.idSkin);
    // Background 0 is the plain one; a worn item replaces it with 1 below. The list size is
    // checked both times, so a short list leaves the sprite as it was.
    if (auto* bg = imgBg.Get(); bg && !icons.ListSprBgItemShops.empty()) bg->sprite = icons.ListSprBgItemShops[0];
  }
  auto show = [&](int i) {
    if (auto* b = listBtnBehavior[static_cast<size_t>(i)].Get()) b->gameObject()->SetActive(true);
  };
  // Owning the item comes before its ways to unlock: the return below keeps the spin, coin and
  // video buttons hidden.
  if (store->GetUnlockSkin(kind, data.idSkin)) {
    if (data.idSkin == store->GetIdEquipSkin(kind)) {
      show(3);
      if (store->DataTexture)
        if (auto* bg = imgBg.Get(); bg && store->DataTexture->ListSprBgItemShops.size() > 1) bg->sprite = store->DataTexture->ListSprBgItemShops[1];
    } else {
      show(4);
    }
    return;
  }
  // These are not exclusive: an item with both COIN and VIDEO shows buttons 1 and 2 together.
  if (data.Has(TypeUnlockSkin::SPIN)) show(0);
  if (data.Has(TypeUnlockSkin::COIN)) show(1);
  if (data.Has(TypeUnlockSkin::VIDEO)) {
    show(2);
    // Videos watched against videos needed, for example 1/3.
    if (auto* t = txtVideo.Get())
      t->SetText(std::to_string(store->GetNumberWatchVideoSkin(kind, data.idSkin)) + "/" + std::to_string(data.numberVideoUnlock));
  }
}

namespace {

// What the shop's preview shows of item `id` of a kind: the pet, the enemy's skin, the
// monster's accessory (-1: the pet 0, skin 0, no accessory).
void Preview(ShopCharacter* shop, TypeEquipment kind, int id) {
  // A skill has no branch below, so the preview stays as it is.
  if (!shop) return;
  if (kind == TypeEquipment::HAT)
    shop->InitPetNew(id);
  else if (kind == TypeEquipment::SKIN)
    shop->ShowPreviewEnemy(id);
  else if (kind == TypeEquipment::PET)
    shop->ShowPreviewItem(id);
}

}  // namespace

void ItemSkinShop::OnClickBtnView() {
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
  // A look only: the crowd and map show what is stored, nothing is written.
  if (kind == TypeEquipment::HAT || kind == TypeEquipment::PET) Resync(kind);
  Preview(shopCharacter.Get(), kind, dataShop.idSkin);
}

void ItemSkinShop::AfterChange() {
  Preview(shopCharacter.Get(), kind, dataShop.idSkin);
  if (kind != TypeEquipment::HAT) Resync(kind);  // a bought pet joins the crowd at the next lobby
  // With a shop, its layout is reloaded for this kind; a cell without one redraws only itself.
  if (ShopCharacter* shop = shopCharacter.Get())
    shop->ReloadLayout(static_cast<int>(kind));
  else
    Init(dataShop);
}

void ItemSkinShop::OnClickBtnBehaviour(int id) {
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
  GameContext* gm = GameContext::Current();
  PlayerDataManager* store = Data();
  if (!gm || !store || id < 0 || id > 4) return;
  ShopCharacter* shop = shopCharacter.Get();
  switch (id) {
    case 0:
      if (shop) shop->OnBackPressed();
      if (UiController* ui = gm->GetUiController()) ui->OpenLuckyWheel();
      return;
    case 1: {
      // Asked again from the store, because the button may be out of date: a second tap on an item
      // already bought would otherwise charge for it twice.
      if (store->GetUnlockSkin(kind, dataShop.idSkin) || !dataShop.Has(TypeUnlockSkin::COIN)) return;
      // Gold equal to the price is enough: 500 against a price of 500 passes and leaves 0.
      if (gm->GetProfile()->GetGold() < dataShop.numberCoinUnlock) {
        if (shop) shop->ActiveNotiNotEnoughtGold(transform());
        return;
      }
      // The item first, then the coins: a kill between the two cannot take coins for nothing.
      store->SetUnlockSkin(kind, dataShop.idSkin);
      gm->GetProfile()->AddGold(-dataShop.numberCoinUnlock, CoinLabel(kind));
      AfterChange();
      return;
    }
    case 2: {
      if (WaitingCanvas* wait = WaitingCanvas::Instance(engine())) wait->Show("", nullptr, 15.0f);
      // The kind and the row are captured as copies, so the video counts for the item it was asked
      // for even if Init has since given this cell another one. The Ref serves only to refresh the
      // screen.
      StartCoroutine(WatchVideo::Run(
          engine(), [k = kind, d = dataShop, self = engine::Ref<ItemSkinShop>(this)](int) { OnRewardedVideo(k, d, self); },
          std::string(Placement(kind))));
      return;
    }
    case 3:
      // -1 stands for nothing worn. Skills go back to id 0 instead, so a skill id stays selected.
      store->SetIdEquipSkin(kind, kind == TypeEquipment::SKILL ? 0 : -1);
      Resync(kind);
      Preview(shop, kind, -1);
      if (kind == TypeEquipment::HAT && shop)
        shop->ReloadLayout(static_cast<int>(kind));
      else
        Init(dataShop);
      return;
    case 4:
      // Ownership is checked here too, so an outdated button cannot equip an item that is still
      // locked.
      if (!store->GetUnlockSkin(kind, dataShop.idSkin)) return;
      store->SetIdEquipSkin(kind, dataShop.idSkin);
      Resync(kind);
      Preview(shop, kind, dataShop.idSkin);
      // One id is worn per kind, so equipping this item takes the worn state from another cell.
      // Init alone would leave that other cell showing its unequip button.
      if (shop)
        shop->ReloadLayout(static_cast<int>(kind));
      else
        Init(dataShop);
      return;
  }
}

void ItemSkinShop::OnRewardedVideo(TypeEquipment kind, const DataShop& data, engine::Ref<ItemSkinShop> cell) {
  PlayerDataManager* store = Data();
  if (!store) return;
  if (kind != TypeEquipment::HAT) engine::Log::Debug("Watch Video Done");
  const int n = store->GetNumberWatchVideoSkin(kind, data.idSkin);
  // The comparison below uses the new count: with 3 needed and 2 stored, this video makes 3 and
  // unlocks the item. Saturating keeps a huge count from wrapping to a negative one.
  const int watched = Saturating::Add(n, 1);
  // The unlock is stored before the count: in the other order, a kill between the two would leave
  // a full count on an item still locked.
  if (watched >= data.numberVideoUnlock) store->SetUnlockSkin(kind, data.idSkin);
  store->SetNumberWatchVideoSkin(kind, data.idSkin, watched);
  Resync(kind);
  // The screen is refreshed only when the cell is still there; the count and unlock are stored.
  if (ItemSkinShop* c = cell.Get()) {
    if (ShopCharacter* shop = c->shopCharacter.Get()) {
      if (kind == TypeEquipment::PET)
        shop->ChangePet(data.idSkin);
      else
        Preview(shop, kind, data.idSkin);
    }
    if (ShopCharacter* shop = c->shopCharacter.Get())
      shop->ReloadLayout(static_cast<int>(kind));
    else
      c->Init(data);
  }
}
