/*
 * Declares the abstract advertising facade for interstitials, rewarded videos and banners, plus
 * two empty service kinds. All three derive virtually from IService, so an object that implements
 * several of them has a single IService base, and a registry can find the interface it wants with
 * dynamic_cast. A request answers at once through its return value, while the callbacks are the
 * channel for what happens to the ad afterwards.
 */
#pragma once
// What an advertising service offers, in the order of its operations.
#include <functional>
#include <string_view>

#include "game/ads/AdEnums.h"
#include "game/ads/IServiceManager.h"

class IAdsManager : public virtual IService {
 public:
  using Callback = std::function<void()>;
  using RewardCallback = std::function<void(int)>;
  virtual ~IAdsManager() = default;

  virtual void RegisterInterstitialListener(Callback onOpened, Callback onClosed, Callback onLeavingApplication, RewardCallback onGetReward) = 0;
  virtual bool LoadInterstitial(ShowType adsId, bool isRefresh) = 0;
  virtual bool ShowInterstitial(std::string_view placement, ShowType adsId) = 0;
  // Takes the same four callbacks as RegisterInterstitialListener, but together with the request
  // they belong to.
  virtual bool ShowInterstitial(std::string_view placement, ShowType adsId, Callback onOpened, Callback onClosed,
                                Callback onLeavingApplication, RewardCallback onGetReward) = 0;
  virtual bool HideInterstitial(ShowType adsId) = 0;
  virtual bool IsInterstitialLoaded(ShowType adsId) = 0;
  virtual bool OnBack() = 0;
  // RewardAdStatus as int.
  virtual int ShowAdsReward(RewardCallback onRewarded, std::string_view placement, bool isAutoLog) = 0;
  virtual void RegisterBannerListener(Callback onOpened, Callback onClosed, Callback onLeavingApplication) = 0;
  virtual bool ShowBanner(int bannerId) = 0;
  virtual bool HideBanner(int bannerId) = 0;
  virtual int GetBannerWidth() = 0;
  virtual int GetBannerHeight() = 0;
};

// The other two kinds of service the registry has room for; this game fills neither.
class IMoreGamesManager : public virtual IService {
 public:
  virtual ~IMoreGamesManager() = default;
};
class IBubbleAdManager : public virtual IService {
 public:
  virtual ~IBubbleAdManager() = default;
};
