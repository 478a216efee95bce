#pragma once
// The ad facade every screen asks for videos, interstitials and banners, registered in the
// service registry as the advertising service: the first facade registers and becomes the
// Instance; a later one destroys its own object; a facade leaving empties the registry slot
// only when it holds that facade.
//
// With the engine's Network switched offline a rewarded request answers NoInternet. Every ad
// goes through the mediation adapter (MaxMediation); without one nothing is ever loaded. Only a
// request that really starts a show takes the reward slot, so a request that shows nothing
// never steals the reward of a video on screen; a request's handler pays at most once (a
// repeated or late reward event pays nothing more); a status of 2 means a fallback
// interstitial really started, and it pays the reward once, when it is dismissed (a rewarded
// interstitial, when TypeAdsUse has Inter_Reward and one is ready, comes first and pays at its
// reward point instead; a fallback that fails to display pays nothing). NO_AD calls
// the closed listener and answers true; HideInterstitial answers false. The unsupported
// operations log an error and answer false or 0 instead of ending the game.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ads/IAdsManager.h"
#include "game/ads/RewardAdStatus.h"

class MaxMediationController;

class AdManager : public engine::Behaviour, public IAdsManager {
 public:
  engine::Ref<MaxMediationController> MaxMediation;  // every ad operation goes to it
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
  bool HideBanner(int) override;
  int GetBannerWidth() override;
  int GetBannerHeight() override;

  // The adapter's interstitial was dismissed: a fallback interstitial pays its reward now.
  void OnInterstitialDismissed();
  // The adapter's interstitial never came on screen: a fallback's reward is void, so a later
  // interstitial cannot pay it.
  void OnInterstitialFailedToDisplay();

  // Revenue of the impressions paid so far (US dollars), for the status line.
  void RecordRevenue(double revenue) { revenue_ += revenue; }
  double revenue() const { return revenue_; }

  // Rewarded requests asked (whatever they answered) and the last answer.
  int rewardRequests() const { return rewardRequests_; }
  int lastRewardStatus() const { return lastRewardStatus_; }

  // The last interstitial asked for, and how many were (shown or not).
  int interstitialRequests() const { return interstitialRequests_; }
  const std::string& lastInterstitialPlacement() const { return lastInterstitial_; }

 private:
  bool IsReady();  // a loaded rewarded video, or a load of the fallback started
  bool fallbackPending_ = false;
  static inline engine::Ref<AdManager> instance_;
  bool initialised_ = false;
  int interstitialRequests_ = 0;
  double revenue_ = 0.0;
  int rewardRequests_ = 0;
  int lastRewardStatus_ = -1;
  int Answer(RewardAdStatus status) { return lastRewardStatus_ = static_cast<int>(status); }
  std::string lastInterstitial_;
};
