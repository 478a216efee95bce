#pragma once
// The ad facade every screen asks for videos, interstitials and banners, registered in the
// service registry as the advertising service: the first facade registers and becomes the
// Instance; a later one destroys its own object; a facade leaving empties the registry slot
// only when it holds that facade.
//
// With the engine's Network switched offline a rewarded request answers NoInternet.
// No mediation adapter is attached in this build yet, so no ad is ever loaded: a rewarded
// request answers NoVideoNoInterstitialReward and leaves the pending handler as it was (only a
// request that shows something may take the reward slot), an interstitial request answers
// false, the banner answers false. The operations the adapter has no part in work as they
// will: the listener slots, NO_AD (calls the closed listener, true), HideInterstitial (false).
// The unsupported operations log an error and answer false or 0 instead of ending the game.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ads/IAdsManager.h"
#include "game/ads/RewardAdStatus.h"

class AdManager : public engine::Behaviour, public IAdsManager {
 public:
  static AdManager* Instance() { return instance_.Get(); }

  Callback onLoaded;
  std::function<void(std::string)> onFailedToLoad;
  Callback onOpening, onClosed, onLeavingApplication;
  RewardCallback onGetReward;  // the pending reward handler

  void Awake() override;
  void OnDestroy() override;
  void Init();
  bool initialised() const { return initialised_; }

  void RegisterInterstitialListener(Callback onOpened, Callback onClosed, Callback onLeavingApplication, RewardCallback onGetReward) override;
  bool LoadInterstitial(ShowType adsId, bool isRefresh) override;
  bool ShowInterstitial(std::string_view placement, ShowType adsId) override;
  bool ShowInterstitial(std::string_view placement, ShowType adsId, Callback onOpened, Callback onClosed, Callback onLeavingApplication,
                        RewardCallback onGetReward) override;
  bool HideInterstitial(ShowType) override { return false; }
  bool IsInterstitialLoaded(ShowType adsId) override;
  bool OnBack() override;
  int ShowAdsReward(RewardCallback onRewarded, std::string_view placement, bool isAutoLog) override;
  void RegisterBannerListener(Callback, Callback, Callback) override {}
  bool ShowBanner(int bannerId) override;
  bool HideBanner(int) override { return true; }
  int GetBannerWidth() override;
  int GetBannerHeight() override;

  // The last interstitial asked for, and how many were (shown or not).
  int interstitialRequests() const { return interstitialRequests_; }
  const std::string& lastInterstitialPlacement() const { return lastInterstitial_; }

 private:
  bool IsReady() const { return false; }  // a loaded rewarded video: none without an adapter
  static inline engine::Ref<AdManager> instance_;
  bool initialised_ = false;
  int interstitialRequests_ = 0;
  std::string lastInterstitial_;
};
