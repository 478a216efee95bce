// The game's ads through the real facade, adapter and local network, on screen: the needle
// stands still under the video and pays what was under it at the tap, interstitials come only
// at the end of a level, a duplicate or a closed-early video pays as it should, the boost screen
// takes its video, and the ad settings files are read field by field.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/JsonLimits.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdSettings.h"
#include "game/ads/MaxMediationController.h"
#include "game/crowd/CharacterEvent.h"
#include "game/screens/ForceBar.h"
#include "game/screens/PopupDialogCanvas.h"
#include "game/screens/UIChooseEnterIngame.h"
#include "game/screens/UiController.h"
#include "game/screens/UiLose.h"
#include "game/screens/UiMainLobby.h"
#include "game/screens/UiWin.h"
#include "game/screens/WaitingCanvas.h"

namespace hdtest {
namespace {

using engine::AdFormatKind;

// Drives the game by its screens' own handlers and reads the result from the wallet and from the
// local network's history.
class AdsInGameTest : public GameFixture {
 protected:
  // Null when there is no facade or it holds no adapter.
  MaxMediationController* adapter() {
    AdManager* ads = AdManager::Instance();
    return ads ? ads->MaxMediation.Get() : nullptr;
  }
  // Booted with ads, both full-screen formats loaded, the level up.
  void Start(engine::LocalAdNetworkConfig c = QuickAds()) {
    BootWithAds(c);
    ASSERT_TRUE(StepUntilLevel());
    // Gives both loads time to finish. The tests below tap straight away, so an ad that was not
    // ready would change what they measure.
    StepSeconds(3.0);
    ASSERT_NE(adapter(), nullptr);
    ASSERT_TRUE(adapter()->IsLoadRewardedAd());
    ASSERT_TRUE(adapter()->IsLoadInterstitial());
  }
  // Won with 3 monsters and 10 hours: 134 coins on the win screen.
  UiWin* Win() {
    gm()->StartCurrentLevel();
    // Set after the level starts and before the win, because the win screen's coins come from
    // these two numbers.
    crowd()->countNow = 3;
    crowd()->powerNow = 10;
    PlayerController::Ins()->characterEvent->GameWin();
    StepSeconds(0.6);
    // The screen reference may still be empty, so it is tested before IsShow. The wait ends after
    // 600 steps, and a screen that did not come fails the check below.
    for (int i = 0; i < 600 && !(gm()->GetUiController()->UiWin && gm()->GetUiController()->UiWin->IsShow()); ++i) Step();
    UiWin* win = gm()->GetUiController()->UiWin.Get();
    EXPECT_TRUE(win && win->IsShow());
    return win;
  }
  int Shown(AdFormatKind f) { return network()->shown(f); }
  // Placements in the order the network recorded them, so a test can compare both the number and
  // the sequence.
  std::vector<std::string> Interstitials() {
    std::vector<std::string> out;
    for (const auto& r : network()->history())
      if (r.format == AdFormatKind::Interstitial) out.push_back(r.placement);
    return out;
  }
};

TEST_F(AdsInGameTest, TheNeedleStandsStillUnderTheVideoAndPaysWhatWasUnderItAtTheTap) {
  Start();
  UiWin* win = Win();
  ASSERT_TRUE(win && win->forceBar);
  // Tap when the needle stands on some value; remember it and where the needle was.
  StepSeconds(0.37);
  // Value, position and wallet are read with no step before the tap, so they are what the tap
  // itself sees.
  const int atTap = win->forceBar->GetValue();
  const engine::Vector2 needle = win->forceBar->handle->anchoredPosition();
  const int before = gm()->GetProfile()->GetGold();
  win->OnClickBtnX3Coin();
  Step(2);
  EXPECT_TRUE(world->suspended());
  StepSeconds(3.0);
  // Three seconds in, the video is still up. A needle that kept moving would have left its place
  // by now, and the payment could differ from the tap.
  EXPECT_EQ(win->forceBar->handle->anchoredPosition(), needle) << "the needle must not sweep under the video";
  StepSeconds(3.0);
  EXPECT_FALSE(world->suspended());
  // With the needle on 3, for example, the wallet must grow by 134 * 3 = 402.
  EXPECT_EQ(gm()->GetProfile()->GetGold() - before, 134 * atTap);
  // Waits a little longer, so that an interstitial coming late after the video would be caught.
  StepSeconds(1.5);
  EXPECT_TRUE(Interstitials().empty()) << "a win paid by video has no interstitial";
  EXPECT_EQ(Shown(AdFormatKind::Rewarded), 1);
}

TEST_F(AdsInGameTest, InterstitialsComeOnlyWhenALevelIsLeft) {
  Start();
  StepSeconds(5.0);  // the lobby and a level's start show none
  EXPECT_TRUE(Interstitials().empty());
  UiWin* win = Win();
  win->OnClickBtnNoThank();
  StepSeconds(1.0);
  EXPECT_TRUE(world->suspended()) << "the interstitial is up before the next level loads";
  StepSeconds(5.0);
  // The next level has to be up before it can be started and lost.
  ASSERT_TRUE(StepUntilLevel(120));
  StepSeconds(1.0);
  gm()->StartCurrentLevel();
  PlayerController::Ins()->characterEvent->GameLose();
  for (int i = 0; i < 600 && !(gm()->GetUiController()->UiLose && gm()->GetUiController()->UiLose->IsShow()); ++i) Step();
  gm()->GetUiController()->UiLose->OnClickBtnRetry();
  StepSeconds(7.0);
  // Comparing the whole list also proves that the boot, the lobby and both level starts added
  // none.
  EXPECT_EQ(Interstitials(), (std::vector<std::string>{"end_game_win", "end_game_lose"}));
}

TEST_F(AdsInGameTest, ADuplicateRewardPaysOnceAndAClosedVideoPaysNothing) {
  {
    engine::LocalAdNetworkConfig c = QuickAds();
    // The network reports the reward twice for one video.
    c.duplicateReward = true;
    Start(c);
    UiWin* win = Win();
    const int before = gm()->GetProfile()->GetGold();
    win->OnClickBtnX3Coin();
    StepSeconds(6.0);
    const int paid = gm()->GetProfile()->GetGold() - before;
    EXPECT_GT(paid, 0);
    // The needle's value is not read here, so the test asks for a whole multiple of 134, up to
    // five times: 670 at most.
    EXPECT_EQ(paid % 134, 0);
    EXPECT_LE(paid, 134 * 5) << "paid once";
  }
  // The second half needs another network policy, which is given at boot, so the game is started
  // afresh.
  TearDown();
  SetUp();
  {
    engine::LocalAdNetworkConfig c = QuickAds();
    c.policy = engine::AdUserPolicy::CloseEarly;
    Start(c);
    UiWin* win = Win();
    const int before = gm()->GetProfile()->GetGold();
    win->OnClickBtnX3Coin();
    StepSeconds(6.0);
    EXPECT_EQ(gm()->GetProfile()->GetGold(), before);
    EXPECT_TRUE(win->IsShow()) << "the screen waits for another choice";
    // A video closed early must not use up the level's coins: the plain button still pays the
    // single 134.
    win->OnClickBtnNoThank();
    Step();
    EXPECT_EQ(gm()->GetProfile()->GetGold() - before, 134);
  }
}

TEST_F(AdsInGameTest, TheBoostScreenTakesItsVideoAndStartsTheLevelOnce) {
  engine::LocalAdNetworkConfig c = QuickAds();
  c.duplicateReward = true;
  auto save = std::make_shared<engine::MemorySettingsStore>();
  // The save is prepared before the boot and handed to it, so the game comes up at a normal level.
  GameBoot::SaveAtNormalLevel(*save, 3);
  BootWithAds(c, save);
  ASSERT_TRUE(StepUntilLevel());
  StepSeconds(3.0);
  gm()->GetUiController()->OpenUIChoose();
  Step();
  auto* boost = world->FindObjectOfType<UIChooseEnterIngame>();
  ASSERT_TRUE(boost && boost->IsShow());
  int entered = 0;
  GameState last = fsm()->CurrentGameState;
  boost->btnDamage->onClick.Invoke();
  for (int i = 0; i < 60 * 8; ++i) {
    Step();
    // Counts entries into IN_GAME, not frames spent there. A run that was left and entered again
    // would give 2.
    if (fsm()->CurrentGameState != last && fsm()->CurrentGameState == GameState::IN_GAME) ++entered;
    last = fsm()->CurrentGameState;
  }
  EXPECT_EQ(entered, 1) << "a second reward must not restart the run";
  EXPECT_EQ(crowd()->numDamageNow, 20);
}

// The lobby gift: tries at once and every half second behind the waiting overlay, gives up at
// two seconds; offline it tries once; a watched video pays 200 to 999 coins.
TEST_F(AdsInGameTest, TheGiftTriesForTwoSecondsAndPaysCoinsForAVideo) {
  // Four tries are those at 0, 0.5, 1.0 and 1.5 seconds, with the end at 2.0. With ads loaded the
  // first try succeeds, and offline there is no point in a second, so both expect 1.
  struct Case {
    bool ads, offline;
    int tries;
    const char* dialog;
  } cases[] = {
      {false, false, 4, "No Video!"},
      {false, true, 1, "No Internet!"},
      {true, false, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog ? c.dialog : "paid");
    // Each case needs its own boot. This also replaces the fixture gtest set up before the body.
    TearDown();
    SetUp();
    if (c.ads)
      Start();
    else {
      GameBootOptions options;
      options.offline = c.offline;
      Boot(nullptr, options);
      ASSERT_TRUE(StepUntilLevel());
    }
    std::vector<std::pair<int, std::string>> coins;
    gm()->GetProfile()->goldChanged.Subscribe([&](int amount, std::string_view source) { coins.push_back({amount, std::string(source)}); });
    UiMainLobby* lobby = gm()->GetUiController()->UiMainLobby.Get();
    ASSERT_TRUE(lobby && lobby->btnGift);
    // The facade's counter may already have moved, so the tries are taken as a difference.
    const int before = AdManager::Instance()->rewardRequests();
    lobby->btnGift->onClick.Invoke();
    // A single try may be over before Invoke returns, so the overlay is required just for the case
    // that keeps trying.
    EXPECT_TRUE(WaitingCanvas::Instance(*world)->IsShow() || c.tries == 1);
    // The two waits stand on either side of the two-second limit: at 1.9 the overlay must still be
    // up, at 2.2 it must be gone.
    StepSeconds(1.9);
    if (c.tries > 1) {
      EXPECT_TRUE(WaitingCanvas::Instance(*world)->IsShow()) << "still trying";
    }
    StepSeconds(0.3);
    EXPECT_EQ(AdManager::Instance()->rewardRequests() - before, c.tries);
    EXPECT_FALSE(WaitingCanvas::Instance(*world)->IsShow());
    auto* dialog = PopupDialogCanvas::Instance(*world);
    if (c.dialog) {
      EXPECT_TRUE(dialog->IsShow());
      // Offline the dialog is told by its picture; the text in the table then serves as the trace
      // label alone.
      if (c.offline)
        EXPECT_TRUE(dialog->objNoInternet->activeSelf()) << "its own picture";
      else
        EXPECT_EQ(dialog->text->text(), c.dialog);
      EXPECT_TRUE(coins.empty());
      continue;
    }
    // Time for the video to run out and the gift to be given.
    StepSeconds(5.0);
    EXPECT_FALSE(data()->GetTimeLoginOpenGift().empty());
    // Coins, or one time in five a shop item, shown in the claim popup.
    UICanvas* popup = gm()->GetUiController()->PopupRewardEndGame.Get();
    // An item changes no coins, so an empty list is a valid result as long as the claim popup is
    // up.
    if (coins.empty()) {
      ASSERT_TRUE(popup && popup->IsShow()) << "no coins: an item";
      continue;
    }
    // One video makes one wallet change, from the gift's own source.
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0].second, "gift_box");
    EXPECT_GE(coins[0].first, UiMainLobby::kGiftCoinsMin);
    EXPECT_LE(coins[0].first, UiMainLobby::kGiftCoinsMax);
  }
}

TEST(AdSettings, TheShippedAccountIsWhole) {
  std::string text, why;
  ASSERT_TRUE(engine::JsonLimits::ReadFile(std::string(HD_SOURCE_DIR) + "/assets/data/ads.json", AdSettings::kMaxBytes, text, why)) << why;
  AdUnits units;
  std::vector<std::string> errors;
  ASSERT_TRUE(AdSettings::ParseAccount(text, "ads.json", units, errors));
  EXPECT_TRUE(errors.empty()) << errors.front();
  // The key and the four unit ids are checked by length, not by value.
  EXPECT_EQ(units.sdkKey.size(), 86u);
  for (const std::string* id : {&units.interstitial, &units.rewarded, &units.banner, &units.appOpen}) EXPECT_EQ(id->size(), 16u);
  EXPECT_EQ(units.typeAdsUse, 7);
}

// The first row gives the same sixteen characters in both cases: lower case is accepted and upper
// case refused.
TEST(AdSettings, ABadFieldIsRefusedByNameAndTheRestIsRead) {
  struct Case {
    const char* text;
    const char* refused;  // in the one message, or null for none
  } cases[] = {
      {R"({"interstitial": "0123456789abcdef", "rewarded": "0123456789ABCDEF"})", "rewarded: "},
      {R"({"sdkKey": "short"})", "sdkKey: "},
      {R"({"typeAdsUse": 2.5})", "typeAdsUse: "},
      {R"({"typeAdsUse": 64})", "typeAdsUse: "},
      {R"({"banner": 7})", "banner: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    AdUnits units;
    std::vector<std::string> errors;
    // A bad field does not fail the parse. It answers true and adds one message, which names the
    // field and the file.
    EXPECT_TRUE(AdSettings::ParseAccount(c.text, "ads.json", units, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.refused), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("ads.json"), std::string::npos);
  }
  AdUnits units;
  std::vector<std::string> errors;
  AdSettings::ParseAccount(R"({"interstitial": "0123456789abcdef", "rewarded": "XYZ"})", "ads.json", units, errors);
  EXPECT_EQ(units.interstitial, "0123456789abcdef") << "the good field is read";
  // The refused field keeps what a new AdUnits holds, and the half-read text does not get in.
  EXPECT_EQ(units.rewarded, "");

  // The rows cover a share above 1, a range whose low end is above its high end, an unknown word,
  // a number for a flag and a list for an object.
  struct NetCase {
    const char* text;
    const char* refused;
  } net[] = {
      {R"({"rewarded": {"fill": 1.5}})", "rewarded.fill: "},
      {R"({"interstitial": {"latency": [3, 1]}})", "interstitial.latency: "},
      {R"({"policy": "skip"})", "policy: "},
      {R"({"duplicateReward": 1})", "duplicateReward: "},
      {R"({"banner": []})", "banner: "},
  };
  for (const NetCase& c : net) {
    SCOPED_TRACE(c.text);
    engine::LocalAdNetworkConfig config = engine::LocalAdNetworkConfig::Realistic();
    // Kept to compare with: a refused fill of 1.5 must leave the old value, not be cut down to 1.
    const engine::LocalAdNetworkConfig before = config;
    std::vector<std::string> e;
    EXPECT_TRUE(AdSettings::ParseNetwork(c.text, "net.json", config, e));
    ASSERT_EQ(e.size(), 1u);
    EXPECT_NE(e[0].find(c.refused), std::string::npos) << e[0];
    EXPECT_EQ(config.formats.at(AdFormatKind::Rewarded).fill, before.formats.at(AdFormatKind::Rewarded).fill);
  }
  engine::LocalAdNetworkConfig config;
  std::vector<std::string> e;
  // Latency takes a pair, low end then high end. The ecpm is a price for a thousand impressions,
  // so 20 becomes 20 / 1000 = 0.02 for each.
  EXPECT_TRUE(AdSettings::ParseNetwork(R"({"policy": "close_early", "rewarded": {"fill": 0.5, "latency": [1, 2], "ecpm": 20, "seconds": 15}})",
                                       "net.json", config, e));
  EXPECT_TRUE(e.empty());
  EXPECT_EQ(config.policy, engine::AdUserPolicy::CloseEarly);
  const auto& r = config.formats.at(AdFormatKind::Rewarded);
  EXPECT_FLOAT_EQ(r.fill, 0.5f);
  EXPECT_FLOAT_EQ(r.latency, 1.0f);
  EXPECT_FLOAT_EQ(r.latencyMax, 2.0f);
  EXPECT_DOUBLE_EQ(r.revenue, 0.02);
  EXPECT_FLOAT_EQ(r.seconds, 15.0f);
  // Not JSON, not an object, too deep, too big: refused whole.
  for (std::string bad : {std::string("{"), std::string("[1]"), std::string(20, '[') + std::string(20, ']'),
                          "{\"country\": \"" + std::string(AdSettings::kMaxBytes, 'x') + "\"}"}) {
    // The last text goes over the limit because kMaxBytes letters come on top of the braces and
    // the key around them. Each text must answer false with exactly one message, unlike a bad
    // field, which answers true.
    std::vector<std::string> errs;
    EXPECT_FALSE(AdSettings::ParseNetwork(bad, "net.json", config, errs));
    EXPECT_EQ(errs.size(), 1u);
  }
}

}  // namespace
}  // namespace hdtest
