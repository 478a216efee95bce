// The character shop through the real screen, wallet and store: each cell shows the buttons its
// state allows, coins buy at the price exactly, videos count towards an unlock once each, and
// looking at an item changes nothing stored.
#include <gtest/gtest.h>

#include <set>
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/art/CelebrationStyle.h"
#include "game/art/CharacterAnimatorHashedKey.h"
#include "game/art/ShopIcons.h"
#include "game/crowd/PetController.h"
#include "game/crowd/SkinManager.h"
#include "game/crowd/WinCelebration.h"
#include "game/data/DataTexture.h"
#include "game/rewards/ItemSkinShop.h"
#include "game/rewards/ShopCatalogueTable.h"
#include "game/rewards/ShopCharacter.h"
#include "game/screens/ElementTabBottom.h"
#include "game/screens/UiController.h"

namespace hdtest {
namespace {

// Ways to unlock are bits, so one item can allow several, as in kCoin | kVideo. They are plain
// integers here because the rows store them that way.
constexpr int32_t kCoin = static_cast<int32_t>(TypeUnlockSkin::COIN), kVideo = static_cast<int32_t>(TypeUnlockSkin::VIDEO),
                  kSpin = static_cast<int32_t>(TypeUnlockSkin::SPIN);

// Tabs are numbered 0 hats, 1 skins, 2 pets, 3 skills, and the tests pass these numbers to Cell
// and ReloadLayout.
class ShopTest : public GameFixture {
 protected:
  ShopCharacter* Open() {
    gm()->GetUiController()->OpenShopCharacter();
    auto* shop = dynamic_cast<ShopCharacter*>(gm()->GetUiController()->ShopCharater.Get());
    EXPECT_TRUE(shop && shop->IsShow());
    return shop;
  }
  ItemSkinShop* Cell(ShopCharacter* shop, int tab, int i) { return shop->tabs[static_cast<size_t>(tab)].cells[static_cast<size_t>(i)].Get(); }
  // Lists the indices of the buttons a cell shows: 0 spin, 1 buy with coins, 2 watch a video, 3
  // take off, 4 put on.
  static std::vector<int> Shown(ItemSkinShop* c) {
    std::vector<int> out;
    for (int i = 0; i < 5; ++i)
      if (c->listBtnBehavior[static_cast<size_t>(i)]->gameObject()->activeSelf()) out.push_back(i);
    return out;
  }
};

TEST_F(ShopTest, EachCellShowsTheButtonsItsStateAllowsAndCoinsBuyAtThePrice) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  ShopCharacter* shop = Open();
  // A row starts with id, unlock ways, videos needed and price. Skin 5 costs 700 coins or 3
  // videos, skin 6 has no way to be had and skin 7 comes only from the spin. The rows are replaced
  // before Init, which lays the cells out from them.
  shop->dataShopSkin.listDataShopSkins = {{5, kCoin | kVideo, 3, 700, 0}, {6, 0, 0, 0, 0}, {7, kSpin, 0, 0, 0}};
  shop->Init();
  shop->ActiveContentTab(1);
  EXPECT_EQ(Shown(Cell(shop, 1, 0)), (std::vector<int>{1, 2}));
  EXPECT_EQ(Shown(Cell(shop, 1, 1)), (std::vector<int>{}));
  EXPECT_EQ(Shown(Cell(shop, 1, 2)), (std::vector<int>{0}));
  EXPECT_EQ(Cell(shop, 1, 0)->txtVideo->text(), "0/3");
  EXPECT_FALSE(Cell(shop, 1, 3)->gameObject()->activeSelf()) << "cells past the rows are hidden";

  // One coin short of 700: nothing is unlocked or charged, and the shared notice moves under the
  // cell that was pressed.
  gm()->GetProfile()->AddGold(699, "");
  Cell(shop, 1, 0)->OnClickBtnBehaviour(1);
  EXPECT_FALSE(data()->GetUnlockSkin(TypeEquipment::SKIN, 5));
  EXPECT_EQ(gm()->GetProfile()->GetGold(), 699);
  EXPECT_TRUE(shop->objNotEnoughtGold->activeSelf());
  EXPECT_EQ(shop->objNotEnoughtGold->transform()->parent(), Cell(shop, 1, 0)->transform());
  // The last coin makes exactly 700, which must be enough and leaves 0.
  gm()->GetProfile()->AddGold(1, "");
  Cell(shop, 1, 0)->OnClickBtnBehaviour(1);
  EXPECT_TRUE(data()->GetUnlockSkin(TypeEquipment::SKIN, 5));
  EXPECT_EQ(data()->GetIdEquipSkin(TypeEquipment::SKIN), 5) << "bought is worn";
  EXPECT_EQ(gm()->GetProfile()->GetGold(), 0);
  EXPECT_EQ(Shown(Cell(shop, 1, 0)), (std::vector<int>{3}));
  Cell(shop, 1, 0)->OnClickBtnBehaviour(1);  // owned: no second charge
  EXPECT_EQ(gm()->GetProfile()->GetGold(), 0);
  // Unequip: a skin goes to -1, a skill to 0.
  Cell(shop, 1, 0)->OnClickBtnBehaviour(3);
  EXPECT_EQ(data()->GetIdEquipSkin(TypeEquipment::SKIN), -1);
  EXPECT_EQ(Shown(Cell(shop, 1, 0)), (std::vector<int>{4}));
  shop->dataShopSkin.listDataShopSkills = {{0, kCoin, 0, 0, 0}, {1, kCoin, 0, 0, 0}};
  data()->SetUnlockSkin(TypeEquipment::SKILL, 1);
  // The cells hold what they were last laid out with, so changed rows and unlocks need a reload
  // before a cell is pressed.
  shop->ReloadLayout(3);
  Cell(shop, 3, 1)->OnClickBtnBehaviour(3);
  EXPECT_EQ(data()->GetIdEquipSkin(TypeEquipment::SKILL), 0);
}

TEST_F(ShopTest, VideosCountTowardsTheUnlockAndLookingChangesNothing) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  ShopCharacter* shop = Open();
  // A need of 0 still takes one video, like a need of 1. The ids 10, 11 and 13 differ, so no count
  // carries over from one round to the next.
  for (int need : {0, 1, 3}) {
    SCOPED_TRACE(need);
    const DataShop row{10 + need, kVideo, need, 0, 0};
    for (int v = 1; v <= std::max(need, 1); ++v) {
      // Checked before each video, so an unlock that came one video early would fail here.
      EXPECT_FALSE(data()->GetUnlockSkin(TypeEquipment::PET, row.idSkin));
      // The cell is an empty Ref: the count has to be stored even if the screen closed while the
      // video ran.
      ItemSkinShop::OnRewardedVideo(TypeEquipment::PET, row, engine::Ref<ItemSkinShop>());  // the cell may be gone
    }
    EXPECT_TRUE(data()->GetUnlockSkin(TypeEquipment::PET, row.idSkin));
  }
  shop->dataShopSkin.listDataShopHats = {{4, kVideo, 3, 0, 0}};
  shop->ReloadLayout(0);
  // With a live cell the same call also refreshes its text, here to one of three.
  ItemSkinShop::OnRewardedVideo(TypeEquipment::HAT, shop->dataShopSkin.listDataShopHats[0], engine::Ref<ItemSkinShop>(Cell(shop, 0, 0)));
  EXPECT_EQ(Cell(shop, 0, 0)->txtVideo->text(), "1/3");

  // The cell body: a look, nothing stored.
  const size_t keys = std::static_pointer_cast<engine::MemorySettingsStore>(store)->size();
  const int gold = gm()->GetProfile()->GetGold();
  for (int tab = 0; tab < 4; ++tab)
    if (ItemSkinShop* c = Cell(shop, tab, 0); c && c->gameObject()->activeSelf()) c->OnClickBtnView();
  EXPECT_EQ(std::static_pointer_cast<engine::MemorySettingsStore>(store)->size(), keys);
  EXPECT_EQ(gm()->GetProfile()->GetGold(), gold);
}

TEST_F(ShopTest, MoreItemsThanCellsShowWhatFits) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  ShopCharacter* shop = Open();
  // Forty rows are more than the tab has cells; laying them out must stop at the last cell, not
  // index past it.
  shop->dataShopSkin.listDataShopPets.assign(40, DataShop{1, kCoin, 0, 10, 0});
  shop->Init();
  EXPECT_TRUE(Cell(shop, 2, 7)->gameObject()->activeSelf());
}

// The shipped 16 skins fill two pages: a drag turns to the second, its dots follow, a tap there
// buys, and switching tabs starts the next tab on its first page with its own page count.
TEST_F(ShopTest, ATabPagesThroughItsCellsByDrag) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  StepSeconds(5.5);  // the splash covers the screen until it has faded
  ShopCharacter* shop = Open();
  shop->ActiveContentTab(1);
  ShopTab& skins = shop->tabs[1];
  // maxIndex is the number of pages, not the last page's index: 2 goes with two dots and the pages
  // 0 and 1.
  ASSERT_EQ(skins.maxIndex, 2);
  // Draws the visible page dots as text: 'O' for the one with the first sprite, which marks the
  // current page, and '.' for the others.
  auto dots = [&] {
    std::string s;
    for (const auto& d : shop->listObjTabBottom)
      if (d->gameObject()->activeSelf()) s += d->imgIcon->sprite == d->listSprTab[0] ? 'O' : '.';
    return s;
  };
  EXPECT_EQ(dots(), "O.");
  // Corners 0 and 2 lie on a diagonal, so their mean is the middle of the rectangle.
  auto centre = [](engine::Component* c) {
    engine::Vector3 w[4];
    c->GetComponent<engine::ui::RectTransform>()->GetWorldCorners(w);
    return engine::Vector2((w[0].x + w[2].x) / 2, (w[0].y + w[2].y) / 2);
  };
  ItemSkinShop* far = Cell(shop, 1, 13);
  // The cell is active although its page is scrolled out of view; pages are turned by moving, not
  // by switching cells on and off.
  ASSERT_TRUE(far->gameObject()->activeInHierarchy());
  const engine::Vector2 from = centre(Cell(shop, 1, 5));
  // The drag goes left by 0.6 of the screen's width, enough to turn the page, and the second after
  // it lets the scroll settle before positions are read.
  Drag(from, from - engine::Vector2(static_cast<float>(world->screen().width) * 0.6f, 0), 30);
  StepSeconds(1.0);
  EXPECT_EQ(skins.scrollViewController->currentPage(), 1);
  EXPECT_EQ(dots(), ".O");
  // The second page's cell now sits where a tap reaches it.
  const int price = far->dataShop.numberCoinUnlock;
  gm()->GetProfile()->AddGold(price, "");
  // Read only after the page has settled, since the button's position moves with the scroll.
  const engine::Vector2 buy = centre(far->listBtnBehavior[1].Get());
  world->input().SetPointer(buy, true);
  // Press and release each get a frame of their own, so the input system sees both edges and makes
  // a click of them.
  Step();
  world->input().SetPointer(buy, false);
  Step();
  EXPECT_TRUE(data()->GetUnlockSkin(TypeEquipment::SKIN, far->dataShop.idSkin));
  shop->ActiveContentTab(0);
  EXPECT_EQ(dots(), "O");
  shop->ActiveContentTab(1);
  EXPECT_EQ(skins.scrollViewController->currentPage(), 0);
  EXPECT_EQ(dots(), "O.");
}

// The shop's picture: the pet, the enemy's skin and the monster's accessory being looked at,
// on a stage that plays nothing and sleeps while the shop is closed.
TEST_F(ShopTest, ThePreviewShowsWhatIsLookedAtAndPlaysNothing) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  ShopCharacter* shop = Open();
  Step();
  ASSERT_TRUE(shop->previewStage->activeSelf());
  ASSERT_TRUE(shop->currentPet) << "pet 0 with none equipped";
  EXPECT_FALSE(shop->currentPet->enabled()) << "it stands still";
  std::vector<engine::Collider*> colliders;
  // The true takes in inactive objects as well, so a collider that is merely switched off would
  // also be found.
  shop->previewStage->GetComponentsInChildren<engine::Collider>(colliders, true);
  EXPECT_TRUE(colliders.empty()) << "nothing on the stage takes part in the game";

  // Reads the texture set through the first renderer's property block, since that is where the
  // skin's look is applied.
  auto texture = [&] {
    auto& r = shop->skinEnemy->renderSkin.at(0);
    return r->propertyBlock().properties().FindTexture("_MainTex");
  };
  const auto before = texture();
  shop->ActiveContentTab(1);
  Cell(shop, 1, 3)->OnClickBtnView();
  EXPECT_NE(texture(), before) << "the enemy wears the skin looked at";
  shop->ActiveContentTab(2);
  Cell(shop, 2, 2)->OnClickBtnView();
  EXPECT_EQ(shop->skinMonster->itemShown(), Cell(shop, 2, 2)->dataShop.idSkin);
  // By id, not address: the new pet may be built where the old one stood in memory.
  const uint64_t first = shop->currentPet->GetInstanceID();
  shop->ActiveContentTab(0);
  Cell(shop, 0, 1)->OnClickBtnView();
  ASSERT_TRUE(shop->currentPet);
  EXPECT_NE(shop->currentPet->GetInstanceID(), first);
  // Exactly one child: the pet looked at before must be gone by now, not just hidden beside the
  // new one.
  EXPECT_EQ(shop->transPets->childCount(), 1u) << "the old pet is gone";
  EXPECT_EQ(data()->GetIdEquipSkin(TypeEquipment::HAT), -1) << "looking stores nothing";

  shop->ChangePet(1);
  // Emptied so that finding the key for Action afterwards shows that the pet's action looked it
  // up.
  CharacterAnimatorHashedKey::actionHashedKeys.clear();
  // 10.1 s passes the first wait of 10 s, and 5 more bring it to 15.1 s, past the second action at
  // 15 s.
  StepSeconds(10.1);
  EXPECT_EQ(shop->petActions, 1) << "the first action after 10 s";
  EXPECT_EQ(CharacterAnimatorHashedKey::actionHashedKeys.count(CharacterAction::Action), 1u) << "the action goes by its hashed key";
  StepSeconds(5.0);
  EXPECT_EQ(shop->petActions, 2) << "then every 5 s";
  // An id past the list also removes the pet that was there, rather than leaving the old one
  // standing.
  shop->InitPetNew(999);
  EXPECT_FALSE(shop->currentPet) << "a pet past the list shows none";
  shop->OnBackPressed();
  EXPECT_FALSE(shop->previewStage->activeSelf());
}

// A cell shows what it gives: its own picture of the pet, the enemy look, the held item or the
// celebration, and no two items of a kind look alike.
TEST_F(ShopTest, EveryCellShowsWhatItGives) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  ShopCharacter* shop = Open();
  const DataTexture& icons = *data()->DataTexture;
  // The enum names differ from what is drawn: HAT stands for pets, PET for held items and SKIN for
  // enemy looks. Each row pairs a kind with its number of items and the function that draws them.
  struct Kind {
    TypeEquipment kind;
    int count;
    engine::ui::Pixmap (*draw)(int, int);
  } kinds[] = {{TypeEquipment::HAT, 6, &ShopIcons::Pet},
               {TypeEquipment::SKIN, 16, &ShopIcons::EnemyLook},
               {TypeEquipment::PET, 6, &ShopIcons::HeldItem},
               {TypeEquipment::SKILL, CelebrationStyle::kCount, &ShopIcons::Celebration}};
  for (const Kind& k : kinds) {
    SCOPED_TRACE(static_cast<int>(k.kind));
    std::set<uint64_t> looks;
    // Equal pictures have equal hashes and fall together in the set, so its size reaches the count
    // only when every drawing differs.
    for (int id = 0; id < k.count; ++id) looks.insert(k.draw(id, 64).Hash());
    EXPECT_EQ(looks.size(), static_cast<size_t>(k.count)) << "every item has its own picture";
    // The kind's value doubles as the tab's index, so the same number finds both the rows and the
    // cells.
    const int tab = static_cast<int>(k.kind);
    const auto& rows = shop->dataShopSkin.GetDataShop(tab);
    // Bounded by both lists, because a tab may have more rows than cells or the other way round.
    for (size_t i = 0; i < rows.size() && i < shop->tabs[static_cast<size_t>(tab)].cells.size(); ++i) {
      ItemSkinShop* cell = Cell(shop, tab, static_cast<int>(i));
      ASSERT_TRUE(cell->icon->sprite) << "cell " << i;
      // The icon is looked up by the row's idSkin, not its position, as the rows need not be in id
      // order.
      EXPECT_EQ(cell->icon->sprite, icons.GetIcon(k.kind, rows[i].idSkin)) << "cell " << i;
      if (k.kind == TypeEquipment::SKILL) {
        EXPECT_EQ(cell->txtName->text(), CelebrationStyle::ForSkill(rows[i].idSkin).name);
      }
    }
  }
}

// A skill is the celebration over the crowd at a win: the equipped one's colours, its own
// particles, nothing of play.
TEST_F(ShopTest, AWinCelebratesInTheEquippedSkillsStyle) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  for (int skill = 0; skill < CelebrationStyle::kCount; ++skill) {
    SCOPED_TRACE(skill);
    data()->SetIdEquipSkin(TypeEquipment::SKILL, skill);
    WinCelebration::PlayForCrowd(*world, {0, 0, 0});
    // The bursts need a frame to run before they have any particles to count.
    Step();
    WinCelebration* c = world->FindObjectOfType<WinCelebration>();
    ASSERT_TRUE(c);
    // Ties the celebration found to this round's skill, so one left from the round before cannot
    // pass for it.
    EXPECT_EQ(c->lastSkill, skill);
    const CelebrationStyle& style = CelebrationStyle::ForSkill(skill);
    // Bursts and colours go by the same index: burst i takes colour i of the style.
    for (size_t i = 0; i < c->bursts.size(); ++i) {
      EXPECT_EQ(c->bursts[i]->startColor, style.colours[i]);
      EXPECT_GT(c->bursts[i]->particleCount(), 0) << "burst " << i << " flies";
    }
  }
}

// Parsing needs no world, so this is a plain TEST without the game fixture.
TEST(ShopCatalogueTable, ANegativePriceOrAnUnknownWayIsRefused) {
  std::vector<std::string> errors;
  auto c = ShopCatalogueTable::Parse(
      R"({"hats": [{"id": 1, "unlock": ["COIN"], "coins": -5}, {"id": 2, "unlock": ["BEG"]}, {"id": 3, "unlock": ["COIN", "VIDEO"], "coins": 100, "videos": 2}]})",
      "shop.json", errors);
  // Hats 1 and 2 are dropped, each with one error, and parsing goes on: hat 3 is kept and so moves
  // up to index 0.
  ASSERT_EQ(c.listDataShopHats.size(), 1u);
  EXPECT_EQ(c.listDataShopHats[0].idSkin, 3);
  EXPECT_TRUE(c.listDataShopHats[0].Has(TypeUnlockSkin::VIDEO));
  ASSERT_EQ(errors.size(), 2u);
  // The message names the row by its place in the source, hats[0], and the field at fault.
  EXPECT_NE(errors[0].find("hats[0].coins: "), std::string::npos) << errors[0];
  // The tabs run from 0 to 3, so 4 is the first index out of range and throws.
  EXPECT_THROW(c.GetDataShop(4), std::out_of_range);
  // The same vector is used for the next load, so the two errors above must go before it can be
  // checked for being empty.
  errors.clear();
  auto shipped = ShopCatalogueTable::Load(std::string(HD_SOURCE_DIR) + "/assets/data/shop.json", errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(shipped.listDataShopSkins.size(), 16u);
}

}  // namespace
}  // namespace hdtest
