// The mediation adapter over the local ad network: start-up, the loads it keeps going with
// their back-off, rewards handed to the facade, impressions handed to revenue reporting, the
// banner and the first app-open ad.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/AdPresenter.h"
#include "game/ads/AdManager.h"
#include "game/ads/MaxMediationController.h"
#include "support/EngineFixture.h"

namespace hdtest {
namespace {

class MediationTest : public EngineFixture {
 protected:
  MaxMediationController* Adapter(engine::LocalAdNetworkConfig config, std::function<bool()> coldStartAllowed = {}) {
    engine::GameObject* go = world->CreateGameObject("Ads");
    ads = go->AddComponent<AdManager>();
    auto* m = go->AddComponent<MaxMediationController>();
    m->adsManager = engine::Ref<AdManager>(ads);
    m->TypeAdsUse = typeAdsUse;
    m->units = {sdkKey, "inter-unit", "reward-unit", "banner-unit", "open-unit"};
    m->units.mrec = mrecUnit;
    m->attributionDeviceId = deviceId;
    m->sdk = std::make_shared<engine::LocalAdNetwork>(config);
    m->revenueSink = [this](const ImpressionData& d, AdFormat kind) { impressions.push_back({d, kind}); };
    m->coldStartShowAllowed = std::move(coldStartAllowed);
    m->Init();
    return m;
  }
  std::vector<std::pair<ImpressionData, AdFormat>> impressions;
  AdManager* ads = nullptr;
  int32_t typeAdsUse = 7;  // interstitial, banner, rewarded
  std::string sdkKey = std::string(86, 'k');
  std::string mrecUnit;
  std::function<std::string()> deviceId;
};

TEST(Mediation, TheBackOffDoublesUpToAMinute) {
  const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
  for (int k = 1; k <= 8; ++k) EXPECT_FLOAT_EQ(MaxMediationController::RetryDelay(k), expected[k - 1]) << k;
}

TEST_F(MediationTest, FailedLoadsAreRetriedWithTheBackOffAndNothingShows) {
  engine::LocalAdNetworkConfig c;
  c.formats[engine::AdFormatKind::Interstitial].fill = 0.0f;
  c.formats[engine::AdFormatKind::Interstitial].latency = 0.1f;
  c.formats[engine::AdFormatKind::AppOpen].fill = 0.0f;  // nothing in front: game time runs
  MaxMediationController* m = Adapter(c);
  StepSeconds(0.5);
  EXPECT_TRUE(m->sdkReady());
  EXPECT_EQ(m->interstitialRetryAttempt, 0) << "the first loads wait 2 s";
  StepSeconds(2.0);  // first load fails at 2.3 s
  EXPECT_EQ(m->interstitialRetryAttempt, 1);
  StepSeconds(2.0);  // retried 2 s later
  EXPECT_EQ(m->interstitialRetryAttempt, 2);
  StepSeconds(4.0);  // then 4 s later
  EXPECT_EQ(m->interstitialRetryAttempt, 3);
  EXPECT_FALSE(m->IsLoadInterstitial());
  m->ShowInterstitial("end_game_win");  // not ready: nothing
  EXPECT_FALSE(m->sdk->showing());
}

TEST_F(MediationTest, AWatchedVideoPaysTheFacadesHandlerOnceAndReportsItsRevenue) {
  MaxMediationController* m = Adapter({});
  StepSeconds(3.0);
  // The first app-open ad is up; the user closes it (one full-screen ad at a time). The game
  // stood still under it, so the first loads are still 2 s of game time away.
  ASSERT_EQ(m->sdk->showingUnit(), "open-unit");
  EXPECT_TRUE(world->suspended());
  EXPECT_FALSE(m->sdk->Show("reward-unit"));
  m->sdk->Close();
  StepSeconds(0.1);
  EXPECT_FALSE(world->suspended());
  EXPECT_FALSE(m->IsLoadRewardedAd());
  StepSeconds(2.5);
  ASSERT_TRUE(m->IsLoadRewardedAd());
  int paid = 0;
  ads->onGetReward = [&](int v) { paid += v; };
  m->ShowRewardedAd("video_x3_gold_end_game");
  EXPECT_TRUE(m->sdk->showing());
  StepSeconds(6.0);
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(m->sdk->showing());
  bool videoRevenue = false;
  for (auto& [d, kind] : impressions)
    if (kind == AdFormat::video_rewarded) {
      videoRevenue = true;
      EXPECT_EQ(d.AdFormat, "video_reward");
      EXPECT_EQ(d.Placement, "video_x3_gold_end_game");
      EXPECT_EQ(d.CountryCode, "US");
    }
  EXPECT_TRUE(videoRevenue);
  // Dismissed, the next video loads at once.
  StepSeconds(1.0);
  EXPECT_TRUE(m->IsLoadRewardedAd());
}

TEST_F(MediationTest, TheBannerComesUpAndTheFirstAppOpenAdShows) {
  MaxMediationController* m = Adapter({});
  StepSeconds(1.5);
  EXPECT_TRUE(m->isBannerShowing);
  EXPECT_TRUE(m->sdk->bannerVisible("banner-unit"));
  EXPECT_EQ(m->sdk->shown(engine::AdFormatKind::AppOpen), 1) << "the first app-open ad shows as soon as it loads";
  bool bannerRevenue = false;
  for (auto& [d, kind] : impressions) bannerRevenue |= kind == AdFormat::banner && d.AdFormat == "banner";
  EXPECT_TRUE(bannerRevenue);
}

// Before it starts, the SDK is handed the attribution service's device id and the key; a key
// missing or not in the SDK's form leaves it NotInitialized, said in the log without the key.
TEST_F(MediationTest, TheSdkIsHandedTheDeviceIdAndAKeyItAccepts) {
  engine::Log::Capture log;
  deviceId = [] { return std::string("device-7"); };
  for (std::string key : {std::string(86, 'k'), std::string(), std::string(80, 'k') + "secret"}) {
    SCOPED_TRACE(key);
    sdkKey = key;
    log.Clear();
    MaxMediationController* m = Adapter({});
    EXPECT_EQ(m->sdk->userId(), "device-7");
    StepSeconds(0.5);
    const bool good = key.size() == 86;
    EXPECT_EQ(m->sdkReady(), good);
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Ad SDK not started: NotInitialized"), !good);
    if (!key.empty()) {
      for (const auto& entry : log.entries()) EXPECT_EQ(entry.text.find(key), std::string::npos) << "the key is never written";
    }
    world->Destroy(m->gameObject());
    Step();
  }
}

// The banner comes up over a transparent background and logs its clicks; the medium rectangle
// is made with its unit and put up and down by its switch (with no unit it never comes up).
TEST_F(MediationTest, TheBannerIsClearBehindAndTheMediumRectangleToggles) {
  engine::Log::Capture log;
  typeAdsUse |= static_cast<int32_t>(TypeAdsMax::MRec);
  mrecUnit = "mrec-unit";
  engine::LocalAdNetworkConfig c;
  c.formats[engine::AdFormatKind::AppOpen].fill = 0.0f;
  MaxMediationController* m = Adapter(c);
  StepSeconds(1.5);
  ASSERT_TRUE(m->isBannerShowing);
  auto& presenter = world->GetSystem<engine::AdPresenter>();
  EXPECT_EQ(m->sdk->bannerBackground("banner-unit").a, 0.0f);
  EXPECT_EQ(presenter.bannerBackgroundShown().a, 0.0f);
  float x = 0, y = 0;
  ASSERT_TRUE(presenter.BannerCentre(x, y));
  world->input().SetPointer({x, y}, true);
  Step();
  world->input().SetPointer({x, y}, false);
  Step(2);
  EXPECT_TRUE(log.Contains("Banner ad clicked"));

  EXPECT_FALSE(m->isMRecShowing);
  m->ToggleMRecVisibility();
  EXPECT_TRUE(m->isMRecShowing);
  EXPECT_TRUE(m->sdk->bannerVisible("mrec-unit"));
  m->ToggleMRecVisibility();
  EXPECT_FALSE(m->isMRecShowing);
  EXPECT_FALSE(m->sdk->bannerVisible("mrec-unit"));
}

TEST_F(MediationTest, AMediumRectangleWithoutAUnitNeverComesUp) {
  engine::Log::Capture log;
  typeAdsUse |= static_cast<int32_t>(TypeAdsMax::MRec);
  MaxMediationController* m = Adapter({});
  StepSeconds(1.0);
  m->ToggleMRecVisibility();
  EXPECT_FALSE(m->isMRecShowing);
  EXPECT_TRUE(log.Contains("MRec ad failed to load with error code: InvalidUnit"));
}

}  // namespace
}  // namespace hdtest

namespace hdtest {
namespace {

class FacadeOverAdapterTest : public MediationTest {
 protected:
  // The facade with its adapter, started, past the first app-open ad and the first loads.
  void Start(engine::LocalAdNetworkConfig c) {
    c.formats[engine::AdFormatKind::AppOpen].fill = 0.0f;  // no app-open ad in the way
    adapter = Adapter(c);
    ads->MaxMediation = engine::Ref<MaxMediationController>(adapter);
    StepSeconds(3.0);
  }
  MaxMediationController* adapter = nullptr;
};

TEST_F(FacadeOverAdapterTest, AReadyVideoShowsAndPaysItsHandlerOnce) {
  Start({});
  int paid = 0;
  EXPECT_EQ(ads->ShowAdsReward([&](int v) { paid += v; }, "video_upgrade_power", true), static_cast<int>(RewardAdStatus::ShowVideoReward));
  StepSeconds(6.0);
  EXPECT_EQ(paid, 1);
}

TEST_F(FacadeOverAdapterTest, AFallbackInterstitialPaysOnceWhenDismissed) {
  engine::LocalAdNetworkConfig c;
  c.formats[engine::AdFormatKind::Rewarded].fill = 0.0f;
  Start(c);
  int paid = 0;
  EXPECT_EQ(ads->ShowAdsReward([&](int v) { paid += v; }, "video_upgrade_power", true), static_cast<int>(RewardAdStatus::ShowInterstitialReward));
  EXPECT_TRUE(adapter->sdk->showing()) << "status 2 only when the interstitial really started";
  StepSeconds(2.0);
  EXPECT_EQ(paid, 0);
  StepSeconds(4.0);
  EXPECT_EQ(paid, 1);
  StepSeconds(2.0);
  EXPECT_EQ(paid, 1);
}

// A fallback interstitial that never came on screen ends its reward: the next plain
// interstitial (the win screen's) pays nobody.
TEST_F(FacadeOverAdapterTest, AFallbackThatFailsToDisplayPaysNothingLater) {
  engine::LocalAdNetworkConfig c;
  c.formats[engine::AdFormatKind::Rewarded].fill = 0.0f;
  c.formats[engine::AdFormatKind::AppOpen].fill = 0.0f;
  adapter = Adapter(c);
  ads->MaxMediation = engine::Ref<MaxMediationController>(adapter);
  adapter->sdk->Script("inter-unit", {true, true});  // the first interstitial fills, then fails on screen
  StepSeconds(3.0);
  int paid = 0;
  ASSERT_EQ(ads->ShowAdsReward([&](int v) { paid += v; }, "video_upgrade_power", true), static_cast<int>(RewardAdStatus::ShowInterstitialReward));
  StepSeconds(1.0);  // failed to display, and the next one loaded
  ASSERT_TRUE(adapter->IsLoadInterstitial());
  ASSERT_TRUE(ads->ShowInterstitial("end_game_win", ShowType::INTERSTITIAL));
  EXPECT_TRUE(adapter->sdk->showing());
  StepSeconds(6.0);
  EXPECT_FALSE(adapter->sdk->showing());
  EXPECT_EQ(paid, 0);
}

// With rewarded interstitials in use and no video, one takes the video's place: it pays at its
// reward point, once, and nothing when the user closes it early.
TEST_F(FacadeOverAdapterTest, ARewardedInterstitialStandsInForTheVideoAndPaysAtItsRewardPoint) {
  typeAdsUse |= static_cast<int32_t>(TypeAdsMax::Inter_Reward);
  engine::LocalAdNetworkConfig c;
  c.formats[engine::AdFormatKind::Rewarded].fill = 0.0f;
  c.formats[engine::AdFormatKind::Interstitial].fill = 0.0f;
  Start(c);
  ASSERT_TRUE(adapter->IsRewardedInterstitialAdReady());
  int paid = 0;
  EXPECT_EQ(ads->ShowAdsReward([&](int v) { paid += v; }, "video_gacha", true), static_cast<int>(RewardAdStatus::ShowInterstitialReward));
  EXPECT_EQ(adapter->sdk->showingUnit(), adapter->units.rewardedInterstitial);
  StepSeconds(4.5);  // the reward point, 4 s into 5
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(adapter->sdk->showing()) << "paid before it ends";
  StepSeconds(1.5);
  EXPECT_EQ(paid, 1);
  StepSeconds(1.0);  // dismissed, the next one loaded
  ASSERT_TRUE(adapter->IsRewardedInterstitialAdReady());
  ASSERT_EQ(ads->ShowAdsReward([&](int v) { paid += v; }, "video_gacha", true), static_cast<int>(RewardAdStatus::ShowInterstitialReward));
  StepSeconds(1.0);
  adapter->sdk->Close();
  StepSeconds(6.0);
  EXPECT_EQ(paid, 1) << "closed early: no reward";
}

TEST_F(FacadeOverAdapterTest, NothingLoadedShowsNothing) {
  engine::LocalAdNetworkConfig c;
  c.formats[engine::AdFormatKind::Rewarded].fill = 0.0f;
  c.formats[engine::AdFormatKind::Interstitial].fill = 0.0f;
  Start(c);
  EXPECT_EQ(ads->ShowAdsReward([](int) {}, "video_upgrade_power", true), static_cast<int>(RewardAdStatus::NoVideoNoInterstitialReward));
  EXPECT_FALSE(adapter->sdk->showing());
  EXPECT_FALSE(ads->ShowInterstitial("end_game_win", ShowType::INTERSTITIAL));
}

TEST_F(FacadeOverAdapterTest, ARequestDuringAVideoKeepsThatVideosReward) {
  Start({});
  int first = 0, second = 0;
  ASSERT_EQ(ads->ShowAdsReward([&](int v) { first += v; }, "video_x3_gold_end_game", true), static_cast<int>(RewardAdStatus::ShowVideoReward));
  StepSeconds(1.0);
  EXPECT_EQ(ads->ShowAdsReward([&](int v) { second += v; }, "video_upgrade_power", true),
            static_cast<int>(RewardAdStatus::NoVideoNoInterstitialReward));
  StepSeconds(6.0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

// The phone pauses the app under our own full-screen ads: coming back from one is no reason for
// an app-open ad. A real return to the app is. And the first app-open ad, loaded while a level
// already runs, waits for that return instead of covering the run.
TEST_F(MediationTest, AnAppOpenAdNeverFollowsOurOwnAdAndTheColdStartOneWaitsOutARun) {
  engine::LocalAdNetworkConfig c;
  c.pauseAround = true;
  bool running = true;  // a level is up when the first app-open ad loads
  MaxMediationController* m = Adapter(c, [&] { return !running; });
  StepSeconds(3.0);
  EXPECT_EQ(m->sdk->shown(engine::AdFormatKind::AppOpen), 0);
  EXPECT_TRUE(m->sdk->IsReady("open-unit")) << "kept ready";
  ASSERT_TRUE(m->IsLoadInterstitial());
  m->ShowInterstitial("end_game_win");
  StepSeconds(6.0);  // up, then dismissed: the app resumes
  EXPECT_EQ(m->sdk->shown(engine::AdFormatKind::Interstitial), 1);
  EXPECT_EQ(m->sdk->shown(engine::AdFormatKind::AppOpen), 0) << "no app-open ad straight after our interstitial";
  world->SendApplicationPause(true);  // the player really leaves and comes back
  world->SendApplicationPause(false);
  StepSeconds(0.1);
  EXPECT_EQ(m->sdk->shown(engine::AdFormatKind::AppOpen), 1);
  EXPECT_EQ(m->sdk->showingUnit(), "open-unit");
}

}  // namespace
}  // namespace hdtest
