// The ad facade and the service registry: registration rules, the facade's life in it, the
// operations that need no adapter, and requests that show nothing.
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/ads/AdManager.h"
#include "game/ads/SdkManager.h"
#include "engine/platform/Network.h"
#include "engine/ui/Text.h"
#include "game/screens/PopupDialogCanvas.h"

namespace hdtest {
namespace {

// A second implementation of the ad interface whose bool operations all answer false and whose
// listeners are dropped. The registry test needs two separate objects of the right kind, so that
// it can tell which address holds the slot.
struct OtherAds : IAdsManager {
  void RegisterInterstitialListener(Callback, Callback, Callback, RewardCallback) override {}
  bool LoadInterstitial(ShowType, bool) override { return false; }
  bool ShowInterstitial(std::string_view, ShowType) override { return false; }
  bool ShowInterstitial(std::string_view, ShowType, Callback, Callback, Callback, RewardCallback) override { return false; }
  bool HideInterstitial(ShowType) override { return false; }
  bool IsInterstitialLoaded(ShowType) override { return false; }
  bool OnBack() override { return false; }
  int ShowAdsReward(RewardCallback, std::string_view, bool) override { return 3; }
  void RegisterBannerListener(Callback, Callback, Callback) override {}
  bool ShowBanner(int) override { return false; }
  bool HideBanner(int) override { return false; }
  int GetBannerWidth() override { return 0; }
  int GetBannerHeight() override { return 0; }
};
// A valid service that lacks IAdsManager, so a refusal can come from the missing interface and not
// from a null pointer.
struct NotAds : IService {};

TEST(SdkManager, TheFirstServiceOfAKindStaysAndOnlyItCanLeave) {
  SdkManager registry;
  OtherAds a, b;
  NotAds plain;
  registry.RegisterService(ServiceType::ADVERTISEMENT, &plain);  // offers no ad interface
  EXPECT_EQ(registry.AdsManager, nullptr);
  registry.RegisterService(ServiceType::ADVERTISEMENT, &a);
  registry.RegisterService(ServiceType::ADVERTISEMENT, &b);
  EXPECT_EQ(registry.AdsManager, &a);
  // Leaving goes by identity: b asks for the right kind but does not hold the slot, so a must
  // stay.
  registry.UnregisterService(ServiceType::ADVERTISEMENT, &b);
  EXPECT_EQ(registry.AdsManager, &a);
  // Here b does offer the ad interface, so the kind alone has to keep it out. Had it displaced a,
  // unregistering a below would leave b in the slot and the last check would fail.
  registry.RegisterService(ServiceType::PAYMENT, &b);  // a kind without a slot
  registry.RegisterService(ServiceType::ADVERTISEMENT, nullptr);
  registry.UnregisterService(ServiceType::ADVERTISEMENT, &a);
  EXPECT_EQ(registry.AdsManager, nullptr);
}

// The registry's server follows the mode Init sets.
TEST(SdkManager, TheServerAddressFollowsTheSandboxMode) {
  SdkManager registry;
  // The key, the mode and both addresses are statics shared by every test in the process. The key
  // and mode are kept here and put back by the last Init; the addresses are cleared.
  const std::string key = SdkManager::clientKey;
  const bool sandbox = SdkManager::isSandbox;
  SdkManager::serverUrl = "https://live.example";
  SdkManager::sandboxServerUrl = "https://sandbox.example";
  registry.Init("client", true);
  EXPECT_EQ(registry.GetServerUrl(), "https://sandbox.example");
  registry.Init("client", false);
  EXPECT_EQ(registry.GetServerUrl(), "https://live.example");
  EXPECT_FALSE(registry.IsSandbox());
  SdkManager::serverUrl.clear();
  SdkManager::sandboxServerUrl.clear();
  registry.Init(key, sandbox);
}

using AdFacadeTest = GameFixture;

TEST_F(AdFacadeTest, TheFacadeRegistersItselfOnceAndLeavesWithItsEngine) {
  // The registry outlives an engine, so one boot proves little. The second round shows that the
  // slot was really freed and that a new facade can take it.
  for (int boot = 0; boot < 2; ++boot) {
    SCOPED_TRACE(boot);
    Boot();
    ASSERT_TRUE(StepUntilLevel());
    AdManager* ads = AdManager::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(SdkManager::Instance().AdsManager, static_cast<IAdsManager*>(ads));
    // A second facade (a scene that brings its own) goes and leaves the first in place.
    engine::Ref<engine::GameObject> second(world->CreateGameObject("AdManager2"));
    second->AddComponent<AdManager>();
    Step();
    // The Ref turns false once its object is destroyed, so this shows that the whole second object
    // went within one step.
    EXPECT_FALSE(second);
    EXPECT_EQ(AdManager::Instance(), ads);
    EXPECT_EQ(SdkManager::Instance().AdsManager, static_cast<IAdsManager*>(ads));
    // The fixture's teardown is called by hand to look at the registry after the engine is gone.
    // SetUp must follow, because gtest runs its own TearDown after the body and needs a live
    // fixture.
    TearDown();
    EXPECT_EQ(SdkManager::Instance().AdsManager, nullptr) << "the facade left with its engine";
    SetUp();
  }
}

TEST_F(AdFacadeTest, OperationsWithoutAnAdapterAnswerHonestly) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  AdManager* ads = AdManager::Instance();
  int closed = 0;
  ads->RegisterInterstitialListener(nullptr, [&] { ++closed; }, nullptr, nullptr);
  // NO_AD counts as success and calls the registered close handler before returning; no step runs
  // in between. A caller that waits for the close therefore goes on.
  EXPECT_TRUE(ads->ShowInterstitial("any", ShowType::NO_AD));
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ads->ShowInterstitial("end_game_win", ShowType::INTERSTITIAL));
  // The placement is remembered even though the show was refused.
  EXPECT_EQ(ads->lastInterstitialPlacement(), "end_game_win");
  EXPECT_FALSE(ads->HideInterstitial(ShowType::INTERSTITIAL));
  // The unsupported ones say so and answer nothing, without ending the game.
  EXPECT_FALSE(ads->LoadInterstitial(ShowType::INTERSTITIAL, false));
  EXPECT_FALSE(ads->OnBack());
  EXPECT_EQ(ads->GetBannerWidth(), 0);
  EXPECT_EQ(ads->GetBannerHeight(), 0);
  EXPECT_FALSE(ads->ShowBanner(1));
  // Hiding answers true with no banner up, unlike ShowBanner above.
  EXPECT_TRUE(ads->HideBanner(1));
}

TEST_F(AdFacadeTest, ARequestThatShowsNothingLeavesThePendingRewardAlone) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  AdManager* ads = AdManager::Instance();
  int first = 0, second = 0;
  // Plays the part of a video already on screen that is still waiting to pay.
  ads->onGetReward = [&](int v) { first += v; };
  EXPECT_EQ(ads->ShowAdsReward([&](int v) { second += v; }, "video_x3_gold_end_game", true),
            static_cast<int>(RewardAdStatus::NoVideoNoInterstitialReward));
  // If the refused request had stored its own handler, this call would give first 0 and second 1.
  ads->onGetReward(1);  // the video on screen pays its own handler
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

}  // namespace
}  // namespace hdtest

namespace hdtest {
namespace {

TEST_F(AdFacadeTest, OfflineARewardedRequestSaysNoInternet) {
  // Provided before Boot, so the game starts with this offline network; the assertion after the
  // boot checks that a network service is in place.
  auto network = std::make_shared<engine::Network>();
  network->SetOffline(true);
  world->Provide<engine::Network>(network);
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  ASSERT_NE(world->Service<engine::Network>(), nullptr);
  EXPECT_EQ(AdManager::Instance()->ShowAdsReward(nullptr, "video_upgrade_power", true), static_cast<int>(RewardAdStatus::NoInternet));
  bool paid = false;
  // The same refusal by the game's own path, which must open the dialog and leave the reward
  // handler uncalled.
  gm()->AddAdsReward([&] { paid = true; }, "video_upgrade_power");
  auto* dialog = PopupDialogCanvas::Instance(*world);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsShow());
  ASSERT_TRUE(dialog->objNoInternet);
  EXPECT_TRUE(dialog->objNoInternet->activeSelf()) << "the no-internet face of the dialog";
  EXPECT_FALSE(paid);
}

}  // namespace
}  // namespace hdtest
