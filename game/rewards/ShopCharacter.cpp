/*
 * Runs the shop: fills the cells from the catalogue, switches tabs and pages, and dresses the
 * models on the preview stage. Start wires the buttons and scroll views; every Show(true) then
 * calls Init, which refills the tabs, opens the first one and previews what the player wears. Each
 * ShopTab holds its own page and page count, from which SetupTabBottom redraws the shared dots.
 * The cells, pages and stage have to be assigned before the shop opens.
 */
#include "game/rewards/ShopCharacter.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "game/art/CharacterAnimatorHashedKey.h"
#include "game/audio/SoundManager.h"
#include "game/crowd/PetController.h"
#include "game/crowd/SkinManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/kit/GameContext.h"
#include "game/prefabs/GameTemplates.h"
#include "game/rewards/ItemSkinShop.h"
#include "game/rewards/ShopPreview.h"
#include "game/screens/ElementTabBottom.h"

void ShopCharacter::Start() {
  // t is captured by value, so each listener keeps the number of its own tab after the loop ends.
  for (int t = 0; t < 4; ++t)
    if (auto* b = tabs[static_cast<size_t>(t)].btnTab.Get())
      b->onClick.AddListener([this, t] {
        ActiveContentTab(t);
        if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
      });
  for (int t = 0; t < 4; ++t)
    if (auto* v = tabs[static_cast<size_t>(t)].scrollViewController.Get()) v->onPageChanged.AddListener([this, t](int page) { ChangeTab(t, page); });
  if (auto* b = btnClose.Get()) b->onClick.AddListener([this] { OnBackPressed(); });
}

void ShopCharacter::Show(bool isShown, bool isHideMain) {
  UICanvas::Show(isShown, isHideMain);
  // The stage takes its new state before Init runs, because InitPetNew puts it to sleep for a
  // moment and then restores whatever state it found.
  if (engine::GameObject* stage = previewStage.Get()) stage->SetActive(isShown);
  if (isShown) Init();
}

void ShopCharacter::OnDestroy() {
  // ShopLayout makes the stage as an object of its own, not as a child of the shop, so it has to
  // be destroyed here or it would outlive the shop.
  if (engine::GameObject* stage = previewStage.Get()) engine().Destroy(stage);
}

void ShopCharacter::ShowPreviewEnemy(int idSkin) {
  // A negative id shows skin 0; InitPetNew treats its id the same way.
  if (SkinManager* s = skinEnemy.Get()) s->ChangeSkinEnemy(static_cast<TypeSkinEnemy>(idSkin < 0 ? 0 : idSkin));
}

void ShopCharacter::ShowPreviewItem(int idItem) {
  if (SkinManager* s = skinMonster.Get()) s->TurnOnItemSkin(idItem, false);
}

void ShopCharacter::InitPetNew(int idPet) {
  // The old pet goes before any check, so the early returns below leave the stage without a pet
  // and not with the wrong one.
  if (PetController* old = currentPet.Get()) engine().DestroyImmediate(old->gameObject());
  currentPet.Reset();
  engine::Transform* parent = transPets.Get();
  if (!parent) return;
  const CharacterConfig config = GameTemplates::Config(engine());
  const int id = idPet < 0 ? 0 : idPet;
  // Valid ids run from 0 to size - 1: with three models, id 3 is turned away.
  if (id >= static_cast<int>(config.petController.size())) {
    engine::Log::Warning(fmt::format("Shop: pet {} has no model (there are {}); no pet shown", id, config.petController.size()));
    return;
  }
  // Made while its stage sleeps, so the copy wakes as a model only.
  engine::GameObject* stage = previewStage.Get();
  // ShopPreview::Still refuses an active parent. The earlier state is kept so that a stage that
  // was asleep does not wake through a change of pet.
  const bool awake = stage && stage->activeSelf();
  if (stage) stage->SetActive(false);
  engine::GameObject* go = ShopPreview::Still(engine(), config.petController[static_cast<size_t>(id)], parent);
  if (stage) stage->SetActive(awake);
  ShopPreview::Fit(go, 1.4f);
  // The search takes in inactive objects, since the stage may still be asleep.
  if (go) currentPet = engine::Ref<PetController>(go->GetComponentInChildren<PetController>(true));
}

void ShopCharacter::ChangePet(int) { MakePetDoActionRepeating(); }

void ShopCharacter::MakePetDoActionRepeating() {
  // Cancelling first means a second call restarts the timer instead of running two. The pet acts
  // after 10 seconds and then every 5: at 10, 15, 20.
  CancelInvoke();
  InvokeRepeating([this] { MakePetDoAction(); }, 10.0f, 5.0f);
}

void ShopCharacter::MakePetDoAction() {
  PetController* pet = currentPet.Get();
  if (!pet) return;
  ++petActions;
  if (engine::Animator* a = pet->animator.Get()) a->SetTrigger(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Action), "Action");
}

void ShopCharacter::FillTab(int type) {
  const std::vector<DataShop>& rows = dataShopSkin.GetDataShop(type);
  ShopTab& tab = tabs[static_cast<size_t>(type)];
  // Init refills the tabs on every opening, so the flag keeps the same warning from being logged
  // each time.
  if (rows.size() > tab.cells.size() && !warned_[type]) {
    warned_[type] = true;
    engine::Log::Warning(fmt::format("Shop tab {}: {} items for {} cells; the rest are not shown", type, rows.size(), tab.cells.size()));
  }
  for (size_t i = 0; i < tab.cells.size(); ++i)
    if (ItemSkinShop* cell = tab.cells[i].Get()) {
      cell->gameObject()->SetActive(i < rows.size());
      if (i < rows.size()) cell->Init(rows[i]);
    }
  const size_t shown = std::min(rows.size(), tab.cells.size());
  // Rounds up to whole pages: 9 shown items give (9 + 7) / 8 = 2. An empty tab still counts one
  // page, so currentIndex below never drops under 0.
  const int pages = std::max(1, static_cast<int>((shown + kCellsPerPage - 1) / kCellsPerPage));
  for (size_t p = 0; p < tab.listPageItems.size(); ++p)
    if (engine::GameObject* page = tab.listPageItems[p].Get()) page->SetActive(static_cast<int>(p) < pages);
  tab.maxIndex = pages;
  // If the list has shrunk, the page index is pulled back to the last page: index 2 with two pages
  // becomes 1.
  if (tab.currentIndex >= pages) tab.currentIndex = pages - 1;
}

void ShopCharacter::Init() {
  // The tabs are filled before one is opened, because ActiveContentTab draws the dots from the
  // maxIndex that FillTab sets.
  for (int t = 0; t < 4; ++t) FillTab(t);
  DisableNotiNotEnoughtGold();
  ActiveContentTab(0);
  GameContext* gm = GameContext::Current();
  if (PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr) {
    ShowPreviewEnemy(data->GetIdEquipSkin(TypeEquipment::SKIN));
    // The id worn under HAT picks the pet's model, and the one under PET picks the item the
    // monster holds.
    InitPetNew(data->GetIdEquipSkin(TypeEquipment::HAT));
    ShowPreviewItem(data->GetIdEquipSkin(TypeEquipment::PET));
  }
}

void ShopCharacter::ActiveContentTab(int idTab) {
  if (idTab < 0 || idTab > 3) return;
  currentTab = idTab;
  for (int t = 0; t < 4; ++t) {
    ShopTab& tab = tabs[static_cast<size_t>(t)];
    if (auto* c = tab.content.Get()) c->SetActive(t == idTab);
    if (auto* i = tab.imgButton.Get()) i->color = t == idTab ? tabActive : tabInactive;
  }
  ShopTab& tab = tabs[static_cast<size_t>(idTab)];
  // Opening a tab goes back to its first page. The index is set before the view moves, so if the
  // view reports page 0, ChangeTab finds nothing new and returns.
  tab.currentIndex = 0;
  if (auto* v = tab.scrollViewController.Get()) v->GoToPage(0, false);
  SetupTabBottom(0, tab.maxIndex);
}

void ShopCharacter::ChangeTab(int type, int index) {
  ShopTab& tab = tabs[static_cast<size_t>(type)];
  if (index == tab.currentIndex) return;
  tab.currentIndex = index;
  // A hidden tab still records its page, but the dots belong to the open tab and must not follow
  // it.
  if (type == currentTab) SetupTabBottom(index, tab.maxIndex);
}

void ShopCharacter::ShowCell(const ItemSkinShop* cell) {
  for (int t = 0; t < 4; ++t) {
    const ShopTab& tab = tabs[static_cast<size_t>(t)];
    for (size_t i = 0; i < tab.cells.size(); ++i)
      if (tab.cells[i].Get() == cell) {
        // Opening a tab resets it to page 0, so this has to come before GoToPage. Cell 11 is then
        // reached on page 11 / 8 = 1. A cell that is in no tab changes nothing.
        if (t != currentTab) ActiveContentTab(t);
        if (auto* v = tab.scrollViewController.Get()) v->GoToPage(static_cast<int>(i) / kCellsPerPage, false);
        return;
      }
  }
}

void ShopCharacter::ReloadLayout(int type) {
  if (type < 0 || type > 3) return;
  // Unlike Init, this leaves the open tab and the preview as they are, so an item's state can be
  // refreshed in place.
  FillTab(type);
}

void ShopCharacter::SetupTabBottom(int current, int count) {
  for (size_t i = 0; i < listObjTabBottom.size(); ++i)
    if (ElementTabBottom* dot = listObjTabBottom[i].Get()) {
      dot->gameObject()->SetActive(static_cast<int>(i) < count);
      dot->Setup(static_cast<int>(i) == current);
    }
}

void ShopCharacter::ActiveNotiNotEnoughtGold(engine::Transform* cell) {
  engine::GameObject* note = objNotEnoughtGold.Get();
  if (!note || !cell) return;
  // There is a single notice, moved from cell to cell, so showing it on one takes it off the last.
  // It becomes the last sibling to be drawn over the cell's own pictures.
  note->transform()->SetParent(cell, false);
  note->transform()->SetLocalPosition({0, 0, 0});
  note->transform()->SetAsLastSibling();
  note->SetActive(true);
}

void ShopCharacter::DisableNotiNotEnoughtGold() {
  if (auto* n = objNotEnoughtGold.Get()) n->SetActive(false);
}

void ShopCharacter::OnBackPressed() {
  UICanvas::OnBackPressed();
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
}
