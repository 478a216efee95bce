// The win and lose screens and the lobby's upgrade panel, on the real booted game and wallet:
// the multiplier needle, one payout per showing, one skip per loss, the upgrade prices and
// looks, the count's maximum, an upgrade paid while no crowd stands, the boost choice.
#include <gtest/gtest.h>

#include <set>

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/ads/AdManager.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/CharacterUI.h"
#include "game/crowd/MapManager.h"
#include "game/crowd/PetController.h"
#include "game/rewards/PopupRewardEndGame.h"
#include "game/rewards/RewardTrackTable.h"
#include "game/rules/GateRule.h"
#include "game/screens/ForceBar.h"
#include "game/screens/PopupDialogCanvas.h"
#include "game/screens/UIChooseEnterIngame.h"
#include "game/screens/UIUpgrade.h"
#include "game/screens/UiController.h"
#include "game/screens/UiLose.h"
#include "game/screens/UiMainLobby.h"
#include "game/screens/UiTop.h"
#include "game/screens/UiWin.h"

namespace hdtest {
namespace {

TEST(ForceBar, TheNeedleReadsTheSegmentUnderIt) {
  const std::vector<int> v{2, 3, 5, 3, 2};
  struct Case {
    float x, min, max;
    std::vector<int> values;
    int expected;
  } cases[] = {
      {-300, -300, 300, v, 2},                          // the left end
      {0, -300, 300, v, 5},                             // the middle fifth
      {-150, -300, 300, v, 3}, {300, -300, 300, v, 2},  // the right end is the last segment, not past it
      {400, -300, 300, v, 2},                           // beyond: clamped
      {-400, -300, 300, v, 2}, {130, 100, 200, v, 3},   // a travel not starting at 0
      {10, 5, 5, v, 2},                                 // no width: the first value
      {10, 0, 100, {}, 1},                              // no values: 1
  };
  for (const Case& c : cases) EXPECT_EQ(ForceBar::ValueAt(c.x, c.min, c.max, c.values), c.expected) << c.x << " on " << c.min << ".." << c.max;
}

class EndScreensTest : public GameFixture {
 protected:
  // Won with 3 monsters and 10 hours: 134 coins on the screen.
  UiWin* Win() {
    Boot();
    EXPECT_TRUE(StepUntilLevel());
    gm()->StartCurrentLevel();
    crowd()->countNow = 3;
    crowd()->powerNow = 10;
    PlayerController::Ins()->characterEvent->GameWin();
    StepSeconds(0.6);
    UiWin* win = gm()->GetUiController()->UiWin.Get();
    EXPECT_TRUE(win->IsShow());
    return win;
  }
};

TEST_F(EndScreensTest, TheVideoPaysTheMultiplierUnderTheStoppedNeedleOnce) {
  UiWin* win = Win();
  ASSERT_NE(win->forceBar.Get(), nullptr);
  win->Init(134);
  EXPECT_EQ(win->txtCoinBonus->text(), "+402") << "x3 until the needle is first read";
  // The needle sweeps: over a second it passes more than one segment.
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    Step();
    seen.insert(win->ratioBonus);
  }
  EXPECT_GE(seen.size(), 2u);
  // Put it in the middle and let the video pay there.
  win->forceBar->StopRunning();
  win->forceBar->handle->SetAnchoredPosition({0, 0});
  Step();
  EXPECT_EQ(win->ratioBonus, 5);
  const int before = gm()->GetProfile()->GetGold();
  win->OnRewardVideo(1);
  win->OnRewardVideo(1);     // a duplicate reward
  win->OnClickBtnNoThank();  // and a late collect
  EXPECT_EQ(gm()->GetProfile()->GetGold(), before + 134 * 5);
  StepSeconds(0.6);
  EXPECT_EQ(gm()->GetProfile()->GetGold(), before + 134 * 5);
}

// The track over wins: the percentage counts up, the third win of a three-win item opens its
// popup a second later and starts the count again; an owned item shows its coins; a row asking
// for no wins at all counts as one.
TEST_F(EndScreensTest, EachWinStepsTheTrackAndTheLastOneOpensItsReward) {
  UiWin* win = Win();
  auto* popup = dynamic_cast<PopupRewardEndGame*>(gm()->GetUiController()->PopupRewardEndGame.Get());
  ASSERT_NE(popup, nullptr);
  data()->DataRewardEndGame.Datas = {{TypeEquipment::HAT, 1, 3, 200}, {TypeEquipment::SKIN, 2, 0, 300}};
  data()->SetCurrentIndexRewardEndGame(0);
  data()->SetProcessReceiveRewardEndGame(0);
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    win->Init(134);
    StepSeconds(1.2);
    EXPECT_EQ(win->txtProcessReward->text(), fmt::format("{}%", k == 3 ? 100 : k * 100 / 3));
    EXPECT_NEAR(win->imgProcessReward->fillAmount(), std::min(1.0f, k / 3.0f), 1e-4f);
    EXPECT_EQ(popup->IsShow(), k == 3);
  }
  EXPECT_EQ(data()->GetProcessReceiveRewardEndGame(), 3) << "earned until the offer is answered";
  EXPECT_EQ(win->iconReward->sprite, data()->DataTexture->GetIconHat(1));
  EXPECT_FALSE(win->txtCoinReward->gameObject()->activeSelf());
  popup->OnClickBtnClose();  // no thanks: the next item
  EXPECT_EQ(data()->GetProcessReceiveRewardEndGame(), 0);
  EXPECT_EQ(data()->GetCurrentIndexRewardEndGame(), 1);

  // Owned, and asking for 0 wins: the coins, and a full bar on the first win.
  data()->SetUnlockSkin(TypeEquipment::SKIN, 2);
  win->Init(134);
  StepSeconds(1.2);
  EXPECT_EQ(win->iconReward->sprite, data()->DataTexture->IconCoin);
  EXPECT_TRUE(win->txtCoinReward->gameObject()->activeSelf());
  EXPECT_EQ(win->txtCoinReward->text(), "+300");
  EXPECT_EQ(win->txtProcessReward->text(), "100%");
  EXPECT_TRUE(popup->IsShow());
  // Past the end of the track, or below it: back to its first item, stored.
  for (int stored : {7, -1}) {
    data()->SetCurrentIndexRewardEndGame(stored);
    win->Init(134);
    EXPECT_EQ(data()->GetCurrentIndexRewardEndGame(), 0) << stored;
  }
}

// The percentage only ever counts up: after an item is earned the next one starts from 0, and
// "100%" stays on one line.
TEST_F(EndScreensTest, TheTrackPercentageCountsUpFromZeroForTheNextItem) {
  UiWin* win = Win();
  auto* popup = dynamic_cast<PopupRewardEndGame*>(gm()->GetUiController()->PopupRewardEndGame.Get());
  ASSERT_NE(popup, nullptr);
  data()->DataRewardEndGame.Datas = {{TypeEquipment::HAT, 1, 1, 200}, {TypeEquipment::SKIN, 2, 3, 300}};
  data()->SetCurrentIndexRewardEndGame(0);
  data()->SetProcessReceiveRewardEndGame(0);
  win->Init(134);
  StepSeconds(1.2);
  ASSERT_EQ(win->txtProcessReward->text(), "100%");
  const engine::TextLayoutResult laid = win->txtProcessReward->Layout();
  EXPECT_EQ(laid.lineCount, 1) << "\"100%\" on one line";
  EXPECT_TRUE(laid.fits);
  ASSERT_TRUE(popup->IsShow());
  popup->OnClickBtnClose();
  win->Init(134);
  std::vector<int> shown;
  for (int f = 0; f < 75; ++f) {
    Step();
    shown.push_back(std::stoi(win->txtProcessReward->text()));
  }
  EXPECT_EQ(shown.back(), 33);
  for (size_t i = 1; i < shown.size(); ++i) ASSERT_GE(shown[i], shown[i - 1]) << "counted down at frame " << i;
  EXPECT_LE(shown.front(), 5) << "the new item starts from nothing";
}

// Every reward popup says what was won beside its icon, in both modes; an owned track item
// says so, as it pays its coins instead.
TEST_F(EndScreensTest, TheRewardPopupNamesThePrize) {
  Win();
  auto* popup = dynamic_cast<PopupRewardEndGame*>(gm()->GetUiController()->PopupRewardEndGame.Get());
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->txtRewardName);
  data()->SetUnlockSkin(TypeEquipment::PET, 0);
  struct Case {
    RewardEndGame reward;
    TypeDialogReward mode;
    const char* name;
  };
  const Case cases[] = {
      {{TypeEquipment::HAT, 1, 3, 200}, TypeDialogReward::END_GAME, "PET #2"},
      {{TypeEquipment::SKIN, 4, 0, 0}, TypeDialogReward::LUCKY_WHEEL, "SKIN #5"},
      {{TypeEquipment::PET, 0, 2, 300}, TypeDialogReward::END_GAME, "ITEM #1 (OWNED)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gm()->GetUiController()->OpenPopupReward(c.reward, c.mode);
    ASSERT_TRUE(popup->IsShow());
    EXPECT_EQ(popup->txtRewardName->text(), c.name);
    EXPECT_TRUE(popup->txtRewardName->gameObject()->activeInHierarchy());
    EXPECT_NE(popup->imgIcon->sprite, nullptr);
    popup->Show(false, true);
  }
}

// The popup: the video gives the item (or its coins when owned) once and moves the track on;
// a claim of a prize given elsewhere leaves the track alone; an offer left unanswered (the game
// quit) comes back at the next win.
TEST_F(EndScreensTest, TheRewardPopupPaysOnceAndClaimsLeaveTheTrack) {
  UiWin* win = Win();
  auto* popup = dynamic_cast<PopupRewardEndGame*>(gm()->GetUiController()->PopupRewardEndGame.Get());
  ASSERT_NE(popup, nullptr);
  data()->DataRewardEndGame.Datas = {{TypeEquipment::HAT, 3, 1, 250}, {TypeEquipment::SKIN, 5, 1, 150}};
  data()->SetCurrentIndexRewardEndGame(0);
  data()->SetProcessReceiveRewardEndGame(0);
  win->Init(134);
  StepSeconds(1.2);
  ASSERT_TRUE(popup->IsShow());
  popup->OnRewardedVideo(1);
  popup->OnRewardedVideo(1);  // a duplicate
  EXPECT_TRUE(data()->GetUnlockSkin(TypeEquipment::HAT, 3));
  EXPECT_EQ(data()->GetIdEquipSkin(TypeEquipment::HAT), 3);
  EXPECT_EQ(data()->GetCurrentIndexRewardEndGame(), 1) << "one item on, not two";
  EXPECT_FALSE(popup->IsShow());

  // An owned item pays its coins.
  data()->SetInt(PlayerDataManager::KeyUnlock(TypeEquipment::SKIN, 5), 1);
  const int before = gm()->GetProfile()->GetGold();
  win->Init(134);
  StepSeconds(1.2);
  ASSERT_TRUE(popup->IsShow());
  EXPECT_EQ(popup->txtCoinReplace->text(), "+150");
  popup->OnRewardedVideo(1);
  EXPECT_EQ(gm()->GetProfile()->GetGold() - before, 150);

  // A wheel prize claimed in the popup: the track stands where it was.
  data()->SetCurrentIndexRewardEndGame(1);
  data()->SetProcessReceiveRewardEndGame(0);
  gm()->GetUiController()->OpenPopupReward({TypeEquipment::PET, 4, 0, 0}, TypeDialogReward::LUCKY_WHEEL);
  EXPECT_TRUE(popup->btnClaim->gameObject()->activeSelf());
  EXPECT_FALSE(popup->btnVideo->gameObject()->activeSelf());
  popup->OnRewardedVideo(1);  // no video in claim mode
  popup->OnClickBtnClose();
  EXPECT_EQ(data()->GetCurrentIndexRewardEndGame(), 1);
  EXPECT_EQ(data()->GetProcessReceiveRewardEndGame(), 0);

  // Earned, then the game quit before the popup: the next step offers it at once.
  data()->SetProcessReceiveRewardEndGame(1);
  win->Init(134);
  StepSeconds(1.2);
  EXPECT_TRUE(popup->IsShow());
  EXPECT_EQ(popup->reward.Id, 5);
}

// Collected at once, the screen closes half a second later, before the second its popup waits:
// the popup that win earned opens all the same, over the next level's lobby.
TEST_F(EndScreensTest, AWinCollectedAtOnceStillOpensTheRewardItEarned) {
  UiWin* win = Win();
  auto* popup = dynamic_cast<PopupRewardEndGame*>(gm()->GetUiController()->PopupRewardEndGame.Get());
  ASSERT_NE(popup, nullptr);
  data()->DataRewardEndGame.Datas = {{TypeEquipment::HAT, 2, 1, 200}};
  data()->SetCurrentIndexRewardEndGame(0);
  data()->SetProcessReceiveRewardEndGame(0);
  win->Init(134);
  win->OnClickBtnNoThank();
  StepSeconds(0.7);
  EXPECT_FALSE(win->IsShow());
  EXPECT_FALSE(popup->IsShow()) << "not before its second";
  StepSeconds(0.5);
  EXPECT_TRUE(popup->IsShow());
  EXPECT_EQ(popup->reward.Id, 2);
  ASSERT_TRUE(StepUntilLevel(120));
  EXPECT_TRUE(popup->IsShow()) << "the next level's lobby leaves it open";
}

TEST_F(EndScreensTest, CollectThenAVideoPaysOnceAndHidesTheVideo) {
  UiWin* win = Win();
  const int before = gm()->GetProfile()->GetGold();
  win->OnClickBtnNoThank();
  EXPECT_FALSE(win->btnX3Coin->gameObject()->activeSelf());
  win->OnRewardVideo(1);
  EXPECT_EQ(gm()->GetProfile()->GetGold(), before + 134);
}

TEST_F(EndScreensTest, ALossSkipsOneLevelAtMostAndOnlyWhileShown) {
  auto s = std::make_shared<engine::MemorySettingsStore>();
  GameBoot::SaveAtNormalLevel(*s, 3);
  Boot(s);
  ASSERT_TRUE(StepUntilLevel());
  gm()->StartCurrentLevel();
  PlayerController::Ins()->characterEvent->GameLose();
  StepSeconds(0.6);
  UiLose* lose = gm()->GetUiController()->UiLose.Get();
  ASSERT_TRUE(lose->IsShow());
  const int shown = gm()->GetDataLevel()->displayLevel;
  lose->OnReward(1);
  lose->OnReward(1);  // a duplicate
  EXPECT_EQ(gm()->GetDataLevel()->displayLevel, shown + 1);
  ASSERT_TRUE(StepUntilLevel());
  lose->OnReward(1);  // late, with the screen gone
  EXPECT_EQ(gm()->GetDataLevel()->displayLevel, shown + 1);
}

// The lose screen over a run that ended under a steering finger: the crowd's number is not
// drawn over the panel, and the drag, still held as the screen opens and let go over RETRY,
// does not press it; a fresh tap does.
TEST_F(EndScreensTest, TheLoseScreenIgnoresTheSteeringDragAndHidesTheCrowdNumber) {
  world->screen().width = 540;
  world->screen().height = 960;
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  StepSeconds(6);  // past the splash
  gm()->GetUiController()->UiMainLobby->OnClickPlay();
  StepSeconds(0.5);
  auto& in = world->input();
  in.SetPointer({270, 300}, true);
  Step();
  in.SetPointer({250, 300}, true);
  Step();
  PlayerController::Ins()->characterEvent->GameLose();
  UiLose* lose = gm()->GetUiController()->UiLose.Get();
  for (int f = 0; f < 120 && !lose->IsShow(); ++f) {
    in.SetPointer({250.0f + static_cast<float>(f % 20), 300}, true);
    Step();
  }
  ASSERT_TRUE(lose->IsShow());
  CharacterUI* label = PlayerController::Ins()->characterUI.Get();
  ASSERT_TRUE(label && label->imgPower);
  EXPECT_FALSE(label->imgPower->gameObject()->activeInHierarchy()) << "the crowd's number over the panel";
  engine::Vector3 c[4];
  lose->btnRetry->gameObject()->GetComponent<engine::ui::RectTransform>()->GetWorldCorners(c);
  const engine::Vector2 retry((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
  int retries = 0;
  lose->btnRetry->onClick.AddListener([&retries] { ++retries; });
  for (int f = 1; f <= 10; ++f) {
    in.SetPointer(engine::Vector2(260, 300) + (retry - engine::Vector2(260, 300)) * (static_cast<float>(f) / 10.0f), true);
    Step();
  }
  in.SetPointer(retry, false);
  Step();
  EXPECT_EQ(retries, 0) << "the drag from the run pressed RETRY";
  in.SetPointer(retry, true);
  Step();
  in.SetPointer(retry, false);
  Step();
  EXPECT_EQ(retries, 1);
}

TEST_F(EndScreensTest, TheLoseScreenSaysWhatEndedTheRun) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  gm()->StartCurrentLevel();
  crowd()->ChangeCountDoor(100, GateRule::kMinus);  // a minus gate takes the whole crowd
  StepSeconds(0.6);
  UiLose* lose = gm()->GetUiController()->UiLose.Get();
  ASSERT_TRUE(lose->IsShow());
  EXPECT_EQ(lose->txtCause->text(), "A minus gate emptied your crowd");
}

TEST_F(EndScreensTest, TheTopBarCountsFromTheBalanceNotFromZero) {
  auto s = std::make_shared<engine::MemorySettingsStore>();
  s->SetInt("GOLD", 500);
  Boot(s);
  ASSERT_TRUE(StepUntilLevel());
  UiTop* top = gm()->GetUiController()->UiTop.Get();
  gm()->GetProfile()->AddGold(10, "test");
  int lowest = 1 << 30;
  for (int i = 0; i < 30; ++i) {
    Step();
    lowest = std::min(lowest, top->ShownCoins());
  }
  EXPECT_GE(lowest, 500);
  EXPECT_EQ(top->ShownCoins(), 510);
}

class UpgradeTest : public GameFixture {
 protected:
  // The lobby of level 2 (where the panel first appears) with `gold`.
  UIUpgrade* Panel(int gold, int power = 0, int count = 1) {
    auto s = std::make_shared<engine::MemorySettingsStore>();
    GameBoot::SaveAtNormalLevel(*s, 2);
    s->SetInt("GOLD", gold);
    s->SetInt("POWER_MONSTER", power);
    s->SetInt("MONSTER_COUNT", count);
    Boot(s);
    EXPECT_TRUE(StepUntilLevel());
    EXPECT_EQ(gm()->GetDataLevel()->displayLevel, 2);
    auto* up = world->FindObjectOfType<UIUpgrade>();
    up->Init();
    return up;
  }
  static bool On(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }
};

TEST_F(UpgradeTest, PricesAndLooksFollowTheLevelAndTheCoins) {
  struct Case {
    int gold, power, count;
    const char* powerLabel;
    bool powerVideo;
    const char* powerPrice;
    const char* countLabel;
  } cases[] = {
      {0, 0, 1, "Lv 1", true, "100", "Lv 1"},
      {99, 0, 1, "Lv 1", true, "100", "Lv 1"},
      {100, 0, 1, "Lv 1", false, "100", "Lv 1"},
      {5000, 35, 8, "Lv 8", false, "1250", "Lv 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gold << " coins, power " << c.power);
    UIUpgrade* up = Panel(c.gold, c.power, c.count);
    EXPECT_EQ(up->txtPower->text(), c.powerLabel);
    EXPECT_EQ(On(up->icon_ads_arr), c.powerVideo);
    EXPECT_EQ(On(up->icon_coin_arr), !c.powerVideo);
    if (c.powerPrice) {
      EXPECT_EQ(up->txtMoneyPower->text(), c.powerPrice);
    }
    EXPECT_EQ(up->txtCount->text(), c.countLabel);
    // The count's price is the live one whichever look the button has.
    EXPECT_EQ(up->txtMoneyCount->text(), std::to_string(UIUpgrade::ChangeMoneyCount(c.count)));
    TearDown();
    SetUp();
  }
  EXPECT_EQ(UIUpgrade::ChangeMoneyCount(8), 10000);
  EXPECT_EQ(UIUpgrade::ChangeMoneyPower(0), 1250);
}

TEST_F(UpgradeTest, PayingTakesThePriceRaisesTheLevelAndCountsForTheMission) {
  UIUpgrade* up = Panel(100);
  const int mission = data()->GetMission(3);
  up->OnClickBtnPower();
  EXPECT_EQ(gm()->GetProfile()->GetGold(), 0);
  EXPECT_EQ(up->txtPower->text(), "Lv 2");
  EXPECT_TRUE(On(up->icon_ads_arr)) << "200 is not affordable";
  EXPECT_EQ(data()->GetPowerNow(), 5);
  EXPECT_EQ(data()->GetMission(3), mission + 1);
  // Short of coins: the video is asked for, and none is there.
  up->OnClickBtnCount();
  EXPECT_EQ(gm()->GetProfile()->GetGold(), 0);
  EXPECT_EQ(data()->GetCountNow(), 1);
}

TEST_F(UpgradeTest, ACountAtTheCrowdsMaximumShowsMaxAndTakesNothing) {
  UIUpgrade* up = Panel(50000, 0, 49);
  EXPECT_EQ(up->txtCount->text(), "MAX");
  EXPECT_FALSE(up->btnCount->interactable);
  const int mission = data()->GetMission(3);
  up->OnClickBtnCount();
  EXPECT_EQ(gm()->GetProfile()->GetGold(), 50000);
  EXPECT_EQ(data()->GetCountNow(), 49);
  EXPECT_EQ(data()->GetMission(3), mission);
}

TEST_F(UpgradeTest, AnUpgradePaidWhileNoCrowdStandsIsSaved) {
  UIUpgrade* up = Panel(0, 10, 3);
  PlayerController* crowd = PlayerController::Ins();
  PlayerController::SetIns(nullptr);  // a level is loading
  up->OnRewardPower();
  up->OnRewardCount();
  PlayerController::SetIns(crowd);
  EXPECT_EQ(data()->GetPowerNow(), 15);
  EXPECT_EQ(data()->GetCountNow(), 4);
}

TEST_F(UpgradeTest, ACountUpgradeAddsAMonsterToTheLobbyCrowd) {
  UIUpgrade* up = Panel(250, 0, 1);  // level 1 costs 250
  up->OnClickBtnCount();
  EXPECT_EQ(crowd()->countNow, 2);
  EXPECT_EQ(data()->GetCountNow(), 2);
  EXPECT_EQ(gm()->GetProfile()->GetGold(), 0);
}

}  // namespace
}  // namespace hdtest

namespace hdtest {
namespace {

class BoostChoiceTest : public GameFixture {
 protected:
  UIChooseEnterIngame* Choice() {
    auto s = std::make_shared<engine::MemorySettingsStore>();
    GameBoot::SaveAtNormalLevel(*s, 3);
    Boot(s);
    EXPECT_TRUE(StepUntilLevel());
    gm()->GetUiController()->UiMainLobby->OnClickPlay();
    auto* choice = dynamic_cast<UIChooseEnterIngame*>(gm()->GetUiController()->UIChooseEnterIngame.Get());
    EXPECT_NE(choice, nullptr);
    return choice;
  }
};

TEST_F(BoostChoiceTest, PlayOpensTheChoiceAndDecliningStartsTheLevel) {
  UIChooseEnterIngame* choice = Choice();
  EXPECT_TRUE(choice->IsShow());
  EXPECT_EQ(fsm()->CurrentGameState, GameState::LOBBY) << "the level waits for the choice";
  choice->OnClickClose();
  EXPECT_FALSE(choice->IsShow());
  EXPECT_EQ(fsm()->CurrentGameState, GameState::IN_GAME);
  EXPECT_EQ(crowd()->numDamageNow, 10);
}

TEST_F(BoostChoiceTest, WithoutAVideoTheChoiceStaysAndALateRewardStartsNothing) {
  UIChooseEnterIngame* choice = Choice();
  choice->OnClickDamage();
  auto* dialog = PopupDialogCanvas::Instance(*world);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->text->text(), "No Video!");
  EXPECT_TRUE(choice->IsShow());
  EXPECT_EQ(fsm()->CurrentGameState, GameState::LOBBY);
  choice->OnClickClose();
  choice->StartInGame();  // what a reward arriving now would do: nothing, the screen is gone
  EXPECT_EQ(fsm()->CurrentGameState, GameState::IN_GAME);
}

}  // namespace
}  // namespace hdtest

namespace hdtest {
namespace {

using LobbyButtonsTest = GameFixture;

TEST_F(LobbyButtonsTest, MapStepsThroughTheThemesAndPetTogglesThePet) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  UiMainLobby* lobby = gm()->GetUiController()->UiMainLobby.Get();
  MapManager* map = PlayerController::Ins()->mapManager.Get();
  const TypeMap order[] = {TypeMap::FACTORY, TypeMap::CITY, TypeMap::HALLOWEEN, TypeMap::FACTORY};
  EXPECT_EQ(map->typeMap, order[0]);
  for (int i = 1; i < 4; ++i) {
    lobby->OnClickBtnMap();
    EXPECT_EQ(map->typeMap, order[i]);
  }
  data()->SetIdEquipSkin(TypeEquipment::HAT, 1);
  PlayerController* pc = PlayerController::Ins();
  lobby->OnClickBtnPet();
  ASSERT_NE(pc->petController.Get(), nullptr);
  lobby->OnClickBtnPet();
  EXPECT_EQ(pc->petController.Get(), nullptr);
}

}  // namespace
}  // namespace hdtest

namespace hdtest {
namespace {

TEST(RewardTrackTable, ARowAskingNoWinsReadsOneAndABadRowIsRefused) {
  std::vector<std::string> errors;
  auto rows = RewardTrackTable::Parse(R"({"track": [{"type": "HAT", "id": 1, "wins": 0}, {"type": "SKIN", "id": -2}, {"type": "HAT?"}]})",
                                      "reward_track.json", errors);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].NumberWin, 1);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("track[1].id: "), std::string::npos) << errors[0];
  errors.clear();
  EXPECT_EQ(RewardTrackTable::Parse(R"({"track": []})", "reward_track.json", errors).size(), RewardTrackTable::BuiltIn().size());
  errors.clear();
  EXPECT_EQ(RewardTrackTable::Load(std::string(HD_SOURCE_DIR) + "/assets/data/reward_track.json", errors).size(), 6u);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace hdtest
