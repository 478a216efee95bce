// The lobby's menus without a mouse: Tab and the arrows move a visible focus, Enter presses,
// Esc goes back; the back key closes the top panel on every screen, the shop included.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "crowd/CrowdFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/Helper.h"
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

TEST_F(KeyboardMenusTest, BackClosesTheTopPanelOfEveryScreen) {
  BootWithCoins(0);
  struct Screen {
    const char* name;
    std::function<UICanvas*()> open;
  };
  const Screen screens[] = {
      {"shop", [&] { Ui()->OpenShopCharacter(); return Ui()->ShopCharater.Get(); }},
      {"wheel", [&] { Ui()->OpenLuckyWheel(); return Ui()->LuckeyWheel.Get(); }},
      {"missions", [&] { Ui()->OpenUIMission(); return Ui()->UIMission.Get(); }},
      {"daily", [&] { Ui()->OpenUIDalyReward(); return Ui()->UIDailyReward.Get(); }},
      {"settings", [&] { Ui()->UISetting->Show(true, false); return Ui()->UISetting.Get(); }},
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

}  // namespace
}  // namespace hdtest
