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

// A network with one rewarded unit "r" whose events land in `log`.
struct Fixture {
  explicit Fixture(engine::LocalAdNetworkConfig config = {}, const engine::Network* net = nullptr) : ads(config, net) {
    engine::AdEvents e;
    e.loaded = [this](const engine::AdInfo&) { log.push_back("loaded"); };
    e.loadFailed = [this](const std::string&, AdError err) { log.push_back(std::string("failed:") + engine::AdErrorName(err)); };
    e.displayed = [this](const engine::AdInfo&) { log.push_back("displayed"); };
    e.displayFailed = [this](const engine::AdInfo&, AdError) { log.push_back("displayFailed"); };
    e.revenuePaid = [this](const engine::AdInfo& i) { log.push_back("revenue"); revenue += i.revenue; };
    e.reward = [this](const engine::AdInfo&) { log.push_back("reward"); };
    e.hidden = [this](const engine::AdInfo&) { log.push_back("hidden"); };
    e.clicked = [this](const engine::AdInfo&) { log.push_back("clicked"); };
    ads.SetEvents("r", AdFormatKind::Rewarded, e);
  }
  void Run(double until, double step = 0.05) {
    for (; t <= until + 1e-9; t += step) ads.Update(t);
  }
  // Up, with "r" loaded (its load and show drawn from `script` when given).
  void Ready(const AdOutcome* script = nullptr) {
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
  f.Run(f.t + 3.0);
  EXPECT_EQ(f.log, (std::vector<std::string>{"displayed", "revenue"}));
  f.Run(f.t + 1.5);  // past 80 % of 5 s
  EXPECT_EQ(f.log.back(), "reward");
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
    const AdOutcome closesEarly{true, false, AdUserPolicy::CloseEarly};
    f.Ready(byPolicy ? &closesEarly : nullptr);
    ASSERT_TRUE(f.ads.Show("r"));
    f.Run(f.t + 1.0);
    if (!byPolicy) f.ads.Close();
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
    f.Run(0.1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"failed:NotInitialized"}));
  }
  {
    engine::LocalAdNetworkConfig c;
    c.formats[AdFormatKind::Rewarded].fill = 0.0f;
    Fixture f(c);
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
    f.ads.Initialize(nullptr);
    f.Run(0.3);
    f.ads.Load("r");
    f.Run(1.0);
    EXPECT_EQ(f.log, (std::vector<std::string>{"failed:NetworkUnreachable"}));
  }
}

TEST(LocalAdNetwork, AShowThatFailsToDisplayAndShowsThatCannotStart) {
  Fixture f;
  f.ads.Initialize(nullptr);
  f.Run(0.3);
  f.ads.Script("r", AdOutcome{true, true, AdUserPolicy::Watch});
  f.ads.Load("r");
  f.Run(f.t + 0.6);
  f.log.clear();
  EXPECT_TRUE(f.ads.Show("r"));
  f.Run(f.t + 0.2);
  EXPECT_EQ(f.log, (std::vector<std::string>{"displayFailed"}));
  EXPECT_FALSE(f.ads.showing());
  EXPECT_FALSE(f.ads.Show("missing"));
}

TEST(LocalAdNetwork, TheSameSeedFillsTheSameWay) {
  auto fills = [](uint64_t seed) {
    engine::LocalAdNetworkConfig c;
    c.seed = seed;
    c.formats[AdFormatKind::Rewarded].fill = 0.5f;
    Fixture f(c);
    f.ads.Initialize(nullptr);
    f.Run(0.3);
    std::string pattern;
    for (int i = 0; i < 24; ++i) {
      f.log.clear();
      f.ads.Load("r");
      f.Run(f.t + 0.6);
      const bool ok = f.ads.IsReady("r");
      pattern += ok ? '1' : '0';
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
  EXPECT_NE(p.find('1'), std::string::npos);
  EXPECT_NE(p.find('0'), std::string::npos);
}

}  // namespace
