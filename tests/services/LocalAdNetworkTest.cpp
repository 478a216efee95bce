// The local ad network: fills and failures on the caller's clock, a show's timeline with its
// reward paid once, the user's ways out, events always on a later update, seeded draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/services/LocalAdNetwork.h"
#include "engine/platform/Network.h"

namespace {

using engine::AdError;
using engine::AdFormatKind;
using engine::AdOutcome;
using engine::AdUserPolicy;
using engine::LocalAdNetwork;

// A key of the SDK's form: the network starts only with one.
const std::string kSdkKey(86, 'k');

// A network with one rewarded unit "r" whose events land in `log`.
struct Fixture {
  // The callbacks capture this, so a Fixture has to stay where it was built. The network pointer
  // is handed on as it is, so a caller's Network must outlive the Fixture.
  explicit Fixture(engine::LocalAdNetworkConfig config = {}, const engine::Network* net = nullptr) : ads(config, net) {
    engine::AdEvents e;
    e.loaded = [this](const engine::AdInfo&) { log.push_back("loaded"); };
    // The reason goes into the entry, as in "failed:NoFill", so one comparison checks both the
    // event and its cause.
    e.loadFailed = [this](const std::string&, AdError err) { log.push_back(std::string("failed:") + engine::AdErrorName(err)); };
    e.displayed = [this](const engine::AdInfo&) { log.push_back("displayed"); };
    e.displayFailed = [this](const engine::AdInfo&, AdError) { log.push_back("displayFailed"); };
    e.revenuePaid = [this](const engine::AdInfo& i) { log.push_back("revenue"); revenue += i.revenue; };
    e.reward = [this](const engine::AdInfo&) { log.push_back("reward"); };
    e.hidden = [this](const engine::AdInfo&) { log.push_back("hidden"); };
    e.clicked = [this](const engine::AdInfo&) { log.push_back("clicked"); };
    ads.SetEvents("r", AdFormatKind::Rewarded, e);
  }
  // Updates up to and including the absolute time `until`, which is why callers pass f.t plus a
  // span. The 1e-9 keeps the last step when added 0.05s drift slightly above it. Afterwards t is
  // the time of the next update, one step further: Run(0.3) from 0 ends with t at 0.35.
  void Run(double until, double step = 0.05) {
    for (; t <= until + 1e-9; t += step) ads.Update(t);
  }
  // Up, with "r" loaded (its load and show drawn from `script` when given).
  void Ready(const AdOutcome* script = nullptr) {
    // The order matters: key, Initialize, time to start, then the script before the Load it is to
    // decide. Clearing the log at the end drops "loaded", so tests see only what their show sends.
    ads.SetSdkKey(kSdkKey);
    ads.Initialize(nullptr);
    Run(0.3);
    if (script) ads.Script("r", *script);
    ads.Load("r");
    Run(t + 0.6);
    ASSERT_TRUE(ads.IsReady("r"));
    log.clear();
  }
  LocalAdNetwork ads;
  std::vector<std::string> log;
  double t = 0.0, revenue = 0.0;
};

TEST(LocalAdNetwork, AWatchedRewardedAdPaysOnceAndIsUsedUp) {
  Fixture f;
  f.Ready();
  EXPECT_TRUE(f.ads.Show("r", "video_x3_gold_end_game"));
  EXPECT_TRUE(f.log.empty()) << "events come on a later update";
  EXPECT_TRUE(f.ads.showing());
  EXPECT_FALSE(f.ads.IsReady("r"));
  // About 3 s into a 5 s ad: displayed and paid for, but short of the reward at 4 s.
  f.Run(f.t + 3.0);
  EXPECT_EQ(f.log, (std::vector<std::string>{"displayed", "revenue"}));
  f.Run(f.t + 1.5);  // past 80 % of 5 s
  EXPECT_EQ(f.log.back(), "reward");
  // Takes the clock to about 5.6 s, past the ad's end, so hidden follows the reward.
  f.Run(f.t + 1.0);
  EXPECT_EQ(f.log, (std::vector<std::string>{"displayed", "revenue", "reward", "hidden"}));
  EXPECT_FALSE(f.ads.showing());
  EXPECT_FALSE(f.ads.Show("r")) << "used up until loaded again";
  EXPECT_EQ(f.ads.shown(AdFormatKind::Rewarded), 1);
  EXPECT_GT(f.revenue, 0.0);
}

TEST(LocalAdNetwork, ClosingEarlyOrTheCloseEarlyUserPaysNothing) {
  for (bool byPolicy : {false, true}) {
    SCOPED_TRACE(byPolicy ? "the user's policy" : "Close()");
    Fixture f;
    // The second flag would make the show fail to display; here it is off, so the ad does appear
    // and only the user's policy cuts it short.
    const AdOutcome closesEarly{true, false, AdUserPolicy::CloseEarly};
    f.Ready(byPolicy ? &closesEarly : nullptr);
    ASSERT_TRUE(f.ads.Show("r"));
    f.Run(f.t + 1.0);
    if (!byPolicy) f.ads.Close();
    // Runs on past the ad's full 5 s, so a reward still pending after the close would show up in
    // the log.
    f.Run(f.t + 6.0);
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "reward"), 0);
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "hidden"), 1);
    EXPECT_FALSE(f.ads.showing());
  }
}

TEST(LocalAdNetwork, LoadsFailForTheRightReason) {
  {
    Fixture f;
    f.ads.Load("r");  // before the network is up
    // Even a load refused outright reports through an update, so the clock has to move before the
    // log is read.
    f.Run(0.1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"failed:NotInitialized"}));
  }
  {
    engine::LocalAdNetworkConfig c;
    c.formats[AdFormatKind::Rewarded].fill = 0.0f;
    Fixture f(c);
    f.ads.SetSdkKey(kSdkKey);
    f.ads.Initialize(nullptr);
    f.Run(0.3);
    f.ads.Load("r");
    f.Run(1.0);
    EXPECT_EQ(f.log, (std::vector<std::string>{"failed:NoFill"}));
  }
  {
    engine::Network net;
    net.SetOffline(true);
    Fixture f({}, &net);
    f.ads.SetSdkKey(kSdkKey);
    f.ads.Initialize(nullptr);
    // The start succeeds offline too: otherwise the load below would fail with NotInitialized, not
    // NetworkUnreachable.
    f.Run(0.3);
    f.ads.Load("r");
    f.Run(1.0);
    EXPECT_EQ(f.log, (std::vector<std::string>{"failed:NetworkUnreachable"}));
  }
}

TEST(LocalAdNetwork, AShowThatFailsToDisplayAndShowsThatCannotStart) {
  Fixture f;
  f.ads.SetSdkKey(kSdkKey);
  f.ads.Initialize(nullptr);
  f.Run(0.3);
  f.ads.Script("r", AdOutcome{true, true, AdUserPolicy::Watch});
  f.ads.Load("r");
  f.Run(f.t + 0.6);
  f.log.clear();
  // Show accepts the ad because it did load; the display failure is learned only from the event on
  // a later update.
  EXPECT_TRUE(f.ads.Show("r"));
  f.Run(f.t + 0.2);
  EXPECT_EQ(f.log, (std::vector<std::string>{"displayFailed"}));
  EXPECT_FALSE(f.ads.showing());
  // A unit nobody set up is refused by the return value at once.
  EXPECT_FALSE(f.ads.Show("missing"));
}

TEST(LocalAdNetwork, TheSameSeedFillsTheSameWay) {
  // Builds a fresh network per call and writes 24 loads as a string, '1' for a fill and '0' for
  // none, so two runs compare in one step.
  auto fills = [](uint64_t seed) {
    engine::LocalAdNetworkConfig c;
    c.seed = seed;
    c.formats[AdFormatKind::Rewarded].fill = 0.5f;
    Fixture f(c);
    f.ads.SetSdkKey(kSdkKey);
    f.ads.Initialize(nullptr);
    f.Run(0.3);
    std::string pattern;
    for (int i = 0; i < 24; ++i) {
      f.log.clear();
      f.ads.Load("r");
      f.Run(f.t + 0.6);
      const bool ok = f.ads.IsReady("r");
      pattern += ok ? '1' : '0';
      // A filled ad is used up before the next round, so that each Load has to draw again.
      if (ok) {
        f.ads.Show("r");
        f.ads.Close();
        f.Run(f.t + 0.1);
      }
    }
    return pattern;
  };
  EXPECT_EQ(fills(7), fills(7));
  const std::string p = fills(7);
  // Both digits must occur: a pattern of all fills or all failures would match itself whatever the
  // seed did.
  EXPECT_NE(p.find('1'), std::string::npos);
  EXPECT_NE(p.find('0'), std::string::npos);
}

TEST(LocalAdNetwork, OnlyTheAccountsUnitsLoad) {
  Fixture f;
  f.ads.SetSdkKey(kSdkKey);
  f.ads.Initialize(nullptr);
  f.Run(0.3);
  std::vector<std::string> failed;
  engine::AdEvents e;
  e.loadFailed = [&](const std::string& unit, AdError err) { failed.push_back(unit + ":" + engine::AdErrorName(err)); };
  f.ads.SetEvents("", AdFormatKind::Banner, e);  // an empty id names no unit
  f.ads.Load("");
  // This unit has no callbacks, so its refusal cannot reach the list; only IsReady tells of it.
  f.ads.Load("never-set-up");
  f.Run(1.0);
  EXPECT_FALSE(f.ads.IsReady("never-set-up"));
  EXPECT_EQ(failed, (std::vector<std::string>{":InvalidUnit"}));
}

TEST(LocalAdNetwork, LoadsTakeTheirLatencyRange) {
  engine::LocalAdNetworkConfig c;
  c.formats[AdFormatKind::Rewarded].latency = 1.0f;
  c.formats[AdFormatKind::Rewarded].latencyMax = 3.0f;
  Fixture f(c);
  f.ads.SetSdkKey(kSdkKey);
  f.ads.Initialize(nullptr);
  f.Run(0.3);
  for (int i = 0; i < 6; ++i) {
    const double asked = f.t;
    f.ads.Load("r");
    while (!f.ads.IsReady("r") && f.t < asked + 5.0) f.Run(f.t + 0.05);
    EXPECT_GE(f.t - asked, 1.0 - 1e-6);
    // Each pass of the wait loop makes two updates and moves t by 0.1 s, hence the slack above the
    // 3 s limit.
    EXPECT_LE(f.t - asked, 3.0 + 0.1);
    // Uses the ad up; were it still ready, the next round would measure no wait at all and miss
    // the 1 s minimum.
    f.ads.Show("r");
    f.ads.Close();
    f.Run(f.t + 0.1);
  }
}

// Both orders of reward and hidden happen on real networks; a duplicate reward is a fault the
// game must survive.
TEST(LocalAdNetwork, TheRewardsOrderAndADeliberateDuplicate) {
  struct Case {
    bool afterHidden, duplicate;
    std::vector<std::string> tail;
  } cases[] = {
      {false, false, {"reward", "hidden"}},
      {true, false, {"hidden", "reward"}},
      {false, true, {"reward", "reward", "hidden"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "afterHidden " << k.afterHidden << " duplicate " << k.duplicate);
    engine::LocalAdNetworkConfig c;
    c.rewardAfterHidden = k.afterHidden;
    c.duplicateReward = k.duplicate;
    // Puts the reward at 4.5 s of the 5 s ad; the 6 s run below also leaves time for one sent
    // after hidden.
    c.rewardAt = 0.9f;
    Fixture f(c);
    f.Ready();
    ASSERT_TRUE(f.ads.Show("r"));
    f.Run(f.t + 6.0);
    std::vector<std::string> tail(f.log.begin() + 2, f.log.end());  // after displayed, revenue
    EXPECT_EQ(tail, k.tail);
  }
}

TEST(LocalAdNetwork, ABannerPaysOnEachRefreshUntilHidden) {
  engine::LocalAdNetworkConfig c;
  c.bannerRefresh = 30.0f;
  LocalAdNetwork ads(c);
  int paid = 0;
  engine::AdEvents e;
  e.revenuePaid = [&](const engine::AdInfo& info) {
    EXPECT_EQ(info.format, AdFormatKind::Banner);
    ++paid;
  };
  ads.SetEvents("b", AdFormatKind::Banner, e);
  double t = 0;
  // Half-second steps add up exactly in binary, so this loop needs no tolerance.
  auto run = [&](double until) {
    for (; t <= until; t += 0.5) ads.Update(t);
  };
  ads.SetSdkKey(kSdkKey);
  ads.Initialize(nullptr);
  run(1.0);
  ads.Load("b");
  run(2.0);
  ASSERT_TRUE(ads.Show("b"));
  EXPECT_FALSE(ads.showing()) << "a banner is not a full-screen ad";
  // Shown at about 2 s, the banner pays then and near 32 s and 62 s; the next refresh would come
  // near 92 s.
  run(65.0);
  EXPECT_EQ(paid, 3) << "shown, then at 30 s and 60 s";
  ads.Hide("b");
  // Long enough for four more refreshes, so an unchanged count proves that Hide stopped them.
  run(200.0);
  EXPECT_EQ(paid, 3);
}

// As a real SDK: it starts only with a key of its form, and keeps the user id it was given.
TEST(LocalAdNetwork, ItStartsOnlyWithAKeyOfTheSdksForm) {
  // The accepted form is 86 characters, with '-' and '_' allowed. The refused keys miss it by one
  // character in length, or have the right length with a '!' at the end.
  struct Case {
    std::string key;
    bool starts;
  } cases[] = {{kSdkKey, true},
               {"", false},
               {std::string(85, 'k'), false},
               {std::string(87, 'k'), false},
               {std::string(85, 'k') + "!", false},
               {std::string(43, '-') + std::string(43, '_'), true}};
  for (const Case& c : cases) {
    Fixture f;
    f.ads.SetUserId("device-1");
    f.ads.SetSdkKey(c.key);
    bool told = false;
    f.ads.Initialize([&] { told = true; });
    // The verdict on the key can be read straight after Initialize, while the callback is checked
    // after updates have run; with a refused key it is not called at all.
    EXPECT_EQ(f.ads.initError(), c.starts ? AdError::None : AdError::NotInitialized) << c.key;
    f.Run(1.0);
    EXPECT_EQ(told, c.starts) << c.key;
    EXPECT_EQ(f.ads.initialized(), c.starts) << c.key;
    f.ads.Load("r");
    f.Run(f.t + 1.0);
    EXPECT_EQ(f.ads.IsReady("r"), c.starts) << c.key;
    if (!c.starts) {
      EXPECT_EQ(f.log, (std::vector<std::string>{"failed:NotInitialized"})) << c.key;
    }
    EXPECT_EQ(f.ads.userId(), "device-1");
  }
}

// A banner pressed sends its click; its background is the app's colour, opaque black until set.
TEST(LocalAdNetwork, ABannerTakesItsClicksAndItsBackground) {
  LocalAdNetwork ads;
  int clicks = 0;
  engine::AdEvents e;
  e.clicked = [&](const engine::AdInfo&) { ++clicks; };
  ads.SetEvents("b", AdFormatKind::Banner, e);
  ads.SetSdkKey(kSdkKey);
  ads.Initialize(nullptr);
  double t = 0;
  auto run = [&](double until) {
    for (; t <= until; t += 0.5) ads.Update(t);
  };
  run(1.0);
  EXPECT_EQ(ads.bannerBackground("b").a, 1.0f);
  ads.SetBannerBackground("b", engine::Color::Clear());
  EXPECT_EQ(ads.bannerBackground("b").a, 0.0f);
  // It must be dropped, not kept for later: a stored click would make the final count 2.
  ads.ClickBanner("b");  // not up yet: nothing
  ads.Load("b");
  run(2.0);
  ASSERT_TRUE(ads.Show("b"));
  ads.ClickBanner("b");
  EXPECT_EQ(clicks, 0) << "on a later update";
  run(3.0);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
