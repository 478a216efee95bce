#pragma once
// The mediation adapter: the one component that talks to the ad SDK (here the engine's local
// ad network). It hands the SDK the user id (the attribution service's device id) and the SDK
// key, starts it (a missing or malformed key leaves it NotInitialized, said once in the log,
// the key itself never written), sets up the formats of TypeAdsUse once the SDK is ready,
// keeps an interstitial and a rewarded video loaded with a back-off after failures (2, 4, 8,
// 16, 32, then 64 s), shows ads for the facade, hands the earned reward to the facade's
// onGetReward, and hands every paid impression on to revenue reporting (revenueSink) and the
// three attribution events on (attributionSink). The engine's AdPresenter pumps the SDK on the
// real clock and puts its ads on screen. A return to the app shows a ready app-open ad, except
// a return from one of our own full-screen ads (the phone pauses the app under them).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/services/LocalAdNetwork.h"
#include "game/ads/AdEnums.h"
#include "game/services/AdImpression.h"

class AdManager;

// The adapter's account data: settings, not code constants.
struct AdUnits {
  std::string sdkKey, interstitial, rewarded, banner, appOpen;
  std::string rewardedInterstitial = "unused-rewarded-interstitial";  // names no real unit
  std::string mrec{};                                                 // empty: the medium rectangle names no unit and never fills
  int32_t typeAdsUse = 7;                                             // the formats set up (TypeAdsMax flags)
};

class MaxMediationController : public engine::Behaviour {
 public:
  engine::Ref<AdManager> adsManager;
  bool isBannerShowing = false;
  bool isMRecShowing = false;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  int rewardedInterstitialRetryAttempt = 0;
  int32_t TypeAdsUse = static_cast<int32_t>(TypeAdsMax::Inter) | static_cast<int32_t>(TypeAdsMax::Reward) | static_cast<int32_t>(TypeAdsMax::Banner);
  bool isFirstLoad = true;
  AdUnits units;

  std::shared_ptr<engine::LocalAdNetwork> sdk;  // set before Init
  std::function<void(const ImpressionData&, AdFormat)> revenueSink;
  std::function<void(const std::string& event)> attributionSink;
  // The attribution service's device id, handed to the SDK as its user id. Unset: empty.
  std::function<std::string()> attributionDeviceId;
  // Whether the first app-open ad of a cold start may show now (the splash or the first lobby
  // is up); when it may not, it is kept ready for the next return to the app. Unset: always.
  std::function<bool()> coldStartShowAllowed;

  // The back-off after `attempts` consecutive failures: 2^min(6, attempts) seconds.
  static float RetryDelay(int attempts);

  void Init();
  bool sdkReady() const { return sdkReady_; }
  // A full-screen ad is up (only one can be).
  bool IsShowing() const { return sdk && sdk->showing(); }
  void LoadInterstitial();
  bool IsLoadInterstitial() const;
  void ShowInterstitial(const std::string& placement);
  void LoadRewardedAd();
  bool IsLoadRewardedAd() const;
  void ShowRewardedAd(const std::string& placeId);
  void LoadRewardedInterstitialAd();
  bool IsRewardedInterstitialAdReady() const;
  void ShowRewardedInterstitialAd(const std::string& placeId);
  bool ShowBanner() { return true; }  // the banner is up from the start
  void HideBanner();
  void ToggleBannerVisibility();
  // Shows or hides the medium rectangle (made when TypeAdsUse has MRec); isMRecShowing says
  // whether it is really on screen.
  void ToggleMRecVisibility();
  void ShowAppOpenAdsIfReady();

  void OnApplicationPause(bool paused) override;

 private:
  void OnSdkInitialized();
  void Report(const engine::AdInfo& info, const char* format, AdFormat kind);
  bool sdkReady_ = false;
  bool pausedOverOwnAd_ = false;
};
