// The lobby's menus without a mouse: Tab and the arrows move a visible focus, Enter presses,
// Esc goes back; the back key closes the top panel on every screen, the shop included.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "crowd/CrowdFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/UiSystem.h"
#include "game/kit/Helper.h"
#include "game/rewards/ItemSkinShop.h"
#include "game/rewards/ShopCharacter.h"
#include "game/screens/UICanvas.h"
#include "game/screens/UIPause.h"
#include "game/screens/UiController.h"
#include "game/screens/UiMainLobby.h"

namespace hdtest {
namespace {

class KeyboardMenusTest : public CrowdFixture {
 protected:
  void BootWithCoins(int coins) {
    Boot(1, 0);
    GameManager::Instance()->GetPlayerDataManager()->SetGold(coins);
    SkipSplash();
  }
  UiController* Ui() { return GameManager::Instance()->GetUiController(); }
  engine::ui::FocusNavigator& Focus() { return world->GetSystem<engine::ui::UiSystem>().focus(); }
  void Key(engine::KeyCode k) {
    world->input().SetKey(k, true);
    Step();
    world->input().SetKey(k, false);
    Step();
  }
  // For each reachable button (in Reachable's order), the shortest d-pad presses that take the
  // focus there from where it is; empty where none does (and for the focused one).
  std::vector<std::vector<engine::PadButton>> PadWays() {
    using engine::PadButton;
    const std::vector<engine::ui::Button*> list = Focus().Reachable();
    engine::ui::Button* start = Focus().focused();
    std::vector<std::vector<PadButton>> ways(list.size());
    std::vector<engine::ui::Button*> queue{start};
    std::vector<bool> seen(list.size(), false);
    auto index = [&](engine::ui::Button* b) { return static_cast<size_t>(std::find(list.begin(), list.end(), b) - list.begin()); };
    if (index(start) < list.size()) seen[index(start)] = true;
    const std::pair<PadButton, engine::Vector2> dirs[] = {
        {PadButton::DpadUp, {0, 1}}, {PadButton::DpadDown, {0, -1}}, {PadButton::DpadLeft, {-1, 0}}, {PadButton::DpadRight, {1, 0}}};
    for (size_t q = 0; q < queue.size(); ++q)
      for (const auto& [button, dir] : dirs) {
        Focus().Focus(queue[q]);
        Focus().Move(dir);
        const size_t to = index(Focus().focused());
        if (to >= list.size() || seen[to]) continue;
        seen[to] = true;
        const size_t from = index(queue[q]);
        ways[to] = from < list.size() ? ways[from] : std::vector<PadButton>{};
        ways[to].push_back(button);
        queue.push_back(list[to]);
      }
    Focus().Focus(start);
    return ways;
  }
  // Tabs until `want` holds the focus; false when a whole round did not reach it.
  bool TabTo(const std::function<bool(engine::ui::Button*)>& want) {
    for (int i = 0; i < 60; ++i) {
      Key(engine::KeyCode::Tab);
      if (engine::ui::Button* b = Focus().focused(); b && want(b)) return true;
    }
    return false;
  }
};

TEST_F(KeyboardMenusTest, LobbyToShopToABuyAndBackWithKeysOnly) {
  BootWithCoins(100000);
  UiMainLobby* lobby = Ui()->UiMainLobby.Get();
  auto* shop = static_cast<ShopCharacter*>(Ui()->ShopCharater.Get());
  ASSERT_TRUE(lobby->IsShow());
  ASSERT_TRUE(TabTo([&](engine::ui::Button* b) { return b == lobby->btnSkin.Get(); })) << "the shop button is on the Tab round";
  Key(engine::KeyCode::Return);
  ASSERT_TRUE(shop->IsShow());
  // The focus went into the shop: nothing under it is reachable.
  for (engine::ui::Button* b : Focus().Reachable()) EXPECT_NE(b, lobby->btnSkin.Get());
  // A coin button of an item not owned yet.
  ItemSkinShop* bought = nullptr;
  ASSERT_TRUE(TabTo([&](engine::ui::Button* b) {
    for (engine::Transform* t = b->transform(); t; t = t->parent())
      if (auto* cell = t->gameObject()->GetComponent<ItemSkinShop>(); cell && cell->listBtnBehavior[1].Get() == b) return (bought = cell) != nullptr;
    return false;
  }));
  const int before = GameManager::Instance()->GetPlayerDataManager()->GetGold();
  ASSERT_FALSE(GameManager::Instance()->GetPlayerDataManager()->GetUnlockSkin(bought->kind, bought->dataShop.idSkin));
  Key(engine::KeyCode::Return);
  EXPECT_TRUE(GameManager::Instance()->GetPlayerDataManager()->GetUnlockSkin(bought->kind, bought->dataShop.idSkin)) << "bought";
  EXPECT_EQ(GameManager::Instance()->GetPlayerDataManager()->GetGold(), before - bought->dataShop.numberCoinUnlock);
  Key(engine::KeyCode::Escape);
  EXPECT_FALSE(shop->IsShow()) << "Esc closes the shop";
  EXPECT_TRUE(lobby->IsShow());
  ASSERT_NE(Focus().focused(), nullptr) << "the focus is back on the lobby";
  // Space presses as Enter does: back into the shop by the same button.
  ASSERT_TRUE(TabTo([&](engine::ui::Button* b) { return b == lobby->btnSkin.Get(); }));
  Key(engine::KeyCode::Space);
  EXPECT_TRUE(shop->IsShow());
  Key(engine::KeyCode::Backspace);
  EXPECT_FALSE(shop->IsShow()) << "Backspace is back too";
}

// The shop's cells past its first page: moving past the last cell of a page turns it, so do
// PageDown/PageUp and a pad's RB/LB; then a cell of the second page is bought, keys only.
TEST_F(KeyboardMenusTest, TheShopsSecondPageIsReachedAndBoughtFromWithKeysOnly) {
  BootWithCoins(100000);
  UiMainLobby* lobby = Ui()->UiMainLobby.Get();
  auto* shop = static_cast<ShopCharacter*>(Ui()->ShopCharater.Get());
  ASSERT_TRUE(TabTo([&](engine::ui::Button* b) { return b == lobby->btnSkin.Get(); }));
  Key(engine::KeyCode::Return);
  ASSERT_TRUE(shop->IsShow());
  // The skins' tab, which holds two pages, by its tab button.
  ShopTab& tab = shop->tabs[static_cast<size_t>(TypeEquipment::SKIN)];
  ASSERT_TRUE(TabTo([&](engine::ui::Button* b) { return b == tab.btnTab.Get(); }));
  Key(engine::KeyCode::Return);
  ASSERT_EQ(shop->currentTab, static_cast<int>(TypeEquipment::SKIN));
  engine::ui::PagedScrollView* view = tab.scrollViewController.Get();
  ASSERT_NE(view, nullptr);
  ASSERT_GE(view->pageCount(), 2) << "the shown tab has a second page";
  auto onPage = [&](engine::ui::Button* b) {
    for (engine::Transform* t = b ? b->transform() : nullptr; t; t = t->parent())
      for (size_t p = 0; p < tab.listPageItems.size(); ++p)
        if (tab.listPageItems[p]->transform() == t) return static_cast<int>(p);
    return -1;
  };
  auto& in = world->input();
  in.SetPadConnected(0, true);
  auto pad = [&](engine::PadButton b) {
    in.SetPadButton(0, b, true);
    Step();
    in.SetPadButton(0, b, false);
    Step();
  };
  // Arrows press until the page turns (at most a page's width of cells), the others once.
  auto arrow = [&](engine::KeyCode k) {
    const int was = view->currentPage();
    for (int i = 0; i < ShopCharacter::kCellsPerPage && view->currentPage() == was; ++i) Key(k);
  };
  const struct {
    const char* how;
    std::function<void()> forward, back;
  } ways[] = {
      {"arrows past the page's edge", [&] { arrow(engine::KeyCode::Right); }, [&] { arrow(engine::KeyCode::Left); }},
      {"PageDown, PageUp", [&] { Key(engine::KeyCode::PageDown); }, [&] { Key(engine::KeyCode::PageUp); }},
      {"a pad's RB, LB", [&] { pad(engine::PadButton::RightShoulder); }, [&] { pad(engine::PadButton::LeftShoulder); }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.how);
    // From a cell of the first page.
    ASSERT_TRUE(TabTo([&](engine::ui::Button* b) { return onPage(b) == 0; }));
    w.forward();
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_EQ(tab.currentIndex, 1) << "the dots follow";
    EXPECT_EQ(onPage(Focus().focused()), 1) << "the focus went with the page";
    w.back();
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_EQ(onPage(Focus().focused()), 0);
  }
  // Tab through the first page's last cell goes on into the second page.
  ASSERT_TRUE(TabTo([&](engine::ui::Button* b) { return onPage(b) == 0; }));
  for (int i = 0; i < 40 && view->currentPage() == 0; ++i) Key(engine::KeyCode::Tab);
  ASSERT_EQ(view->currentPage(), 1);
  EXPECT_EQ(onPage(Focus().focused()), 1);
  // A coin button on the second page, of an item not owned yet, bought with Enter.
  ItemSkinShop* bought = nullptr;
  ASSERT_TRUE(TabTo([&](engine::ui::Button* b) {
    if (onPage(b) != 1) return false;
    for (engine::Transform* t = b->transform(); t; t = t->parent())
      if (auto* cell = t->gameObject()->GetComponent<ItemSkinShop>(); cell && cell->listBtnBehavior[1].Get() == b)
        return !GameManager::Instance()->GetPlayerDataManager()->GetUnlockSkin(cell->kind, cell->dataShop.idSkin) && (bought = cell) != nullptr;
    return false;
  })) << "a coin button of the second page is on the Tab round";
  const int before = GameManager::Instance()->GetPlayerDataManager()->GetGold();
  Key(engine::KeyCode::Return);
  EXPECT_TRUE(GameManager::Instance()->GetPlayerDataManager()->GetUnlockSkin(bought->kind, bought->dataShop.idSkin)) << "bought";
  EXPECT_EQ(GameManager::Instance()->GetPlayerDataManager()->GetGold(), before - bought->dataShop.numberCoinUnlock);
  Key(engine::KeyCode::Escape);
  EXPECT_FALSE(shop->IsShow());
  EXPECT_TRUE(lobby->IsShow());
}

TEST_F(KeyboardMenusTest, BackClosesTheTopPanelOfEveryScreen) {
  BootWithCoins(0);
  struct Screen {
    const char* name;
    std::function<UICanvas*()> open;
  };
  const Screen screens[] = {
      {"shop",
       [&] {
         Ui()->OpenShopCharacter();
         return Ui()->ShopCharater.Get();
       }},
      {"wheel",
       [&] {
         Ui()->OpenLuckyWheel();
         return Ui()->LuckeyWheel.Get();
       }},
      {"missions",
       [&] {
         Ui()->OpenUIMission();
         return Ui()->UIMission.Get();
       }},
      {"daily",
       [&] {
         Ui()->OpenUIDalyReward();
         return Ui()->UIDailyReward.Get();
       }},
      {"settings",
       [&] {
         Ui()->UISetting->Show(true, false);
         return Ui()->UISetting.Get();
       }},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    UICanvas* c = s.open();
    Step();
    ASSERT_TRUE(c->IsShow());
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(c->IsShow());
    EXPECT_TRUE(Ui()->UiMainLobby->IsShow());
  }
  // Two panels: back closes the front one only.
  Ui()->OpenShopCharacter();
  Ui()->UISetting->Show(true, false);
  Step();
  Key(engine::KeyCode::Escape);
  EXPECT_FALSE(Ui()->UISetting->IsShow());
  EXPECT_TRUE(Ui()->ShopCharater->IsShow());
  Key(engine::KeyCode::Escape);
  EXPECT_FALSE(Ui()->ShopCharater->IsShow());
  // The lobby itself stays.
  Key(engine::KeyCode::Escape);
  EXPECT_TRUE(Ui()->UiMainLobby->IsShow());
}

TEST_F(KeyboardMenusTest, InARunEscPausesAndTheArrowsSteerNotTheFocus) {
  BootWithCoins(0);
  StartLevel();
  auto* pause = static_cast<UIPause*>(Ui()->UIPause.Get());
  Key(engine::KeyCode::Tab);
  Key(engine::KeyCode::Down);
  EXPECT_EQ(Focus().focused(), nullptr) << "no focus over a run";
  Key(engine::KeyCode::Escape);
  ASSERT_TRUE(pause->IsShow());
  // On the panel the keys move the focus: down to SETTINGS, Enter, Esc back, Esc resumes.
  Key(engine::KeyCode::Down);
  ASSERT_NE(Focus().focused(), nullptr);
  while (Focus().focused() != pause->btnSetting.Get()) {
    const engine::ui::Button* was = Focus().focused();
    Key(engine::KeyCode::Down);
    ASSERT_NE(Focus().focused(), was) << "stuck before SETTINGS";
  }
  Key(engine::KeyCode::Return);
  EXPECT_TRUE(Ui()->UISetting->IsShow());
  Key(engine::KeyCode::Escape);
  EXPECT_FALSE(Ui()->UISetting->IsShow());
  EXPECT_TRUE(pause->IsShow());
  Key(engine::KeyCode::Escape);
  EXPECT_FALSE(pause->IsShow());
  EXPECT_FALSE(GameManager::Instance()->runPause().held());
}

// The same walk with a controller: the d-pad and stick move the focus, A presses, B goes back,
// Start pauses a run and resumes it.
TEST_F(KeyboardMenusTest, AControllerWalksTheMenusAndPausesTheRun) {
  BootWithCoins(0);
  auto& in = world->input();
  in.SetPadConnected(0, true);
  auto pad = [&](engine::PadButton b) {
    in.SetPadButton(0, b, true);
    Step();
    in.SetPadButton(0, b, false);
    Step();
  };
  UiMainLobby* lobby = Ui()->UiMainLobby.Get();
  pad(engine::PadButton::DpadDown);
  ASSERT_NE(Focus().focused(), nullptr) << "the first press shows the focus";
  // Every button of the lobby can be reached by the four directions from there; walk to the
  // shop button by the shortest way, pressing the d-pad (and the stick for the sideways steps).
  const std::vector<std::vector<engine::PadButton>> ways = PadWays();
  const std::vector<engine::ui::Button*> reachable = Focus().Reachable();
  for (size_t i = 0; i < reachable.size(); ++i)
    EXPECT_TRUE(!ways[i].empty() || reachable[i] == Focus().focused()) << reachable[i]->gameObject()->name() << " cannot be reached by the d-pad";
  const size_t shopAt = static_cast<size_t>(std::find(reachable.begin(), reachable.end(), lobby->btnSkin.Get()) - reachable.begin());
  ASSERT_LT(shopAt, reachable.size());
  for (engine::PadButton b : ways[shopAt]) {
    if (b == engine::PadButton::DpadLeft || b == engine::PadButton::DpadRight) {
      in.SetPadAxis(0, engine::PadAxis::LeftX, b == engine::PadButton::DpadLeft ? -0.9f : 0.9f);
      Step();
      in.SetPadAxis(0, engine::PadAxis::LeftX, 0.0f);
      Step();
    } else {
      pad(b);
    }
  }
  ASSERT_EQ(Focus().focused(), lobby->btnSkin.Get());
  pad(engine::PadButton::A);
  EXPECT_TRUE(Ui()->ShopCharater->IsShow());
  pad(engine::PadButton::B);
  EXPECT_FALSE(Ui()->ShopCharater->IsShow());
  StartLevel();
  pad(engine::PadButton::Start);
  EXPECT_TRUE(Ui()->UIPause->IsShow());
  pad(engine::PadButton::Start);
  EXPECT_FALSE(Ui()->UIPause->IsShow());
  EXPECT_FALSE(GameManager::Instance()->runPause().held());
}

}  // namespace
}  // namespace hdtest
