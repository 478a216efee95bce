#pragma once
// The ad facade the screens ask for videos, interstitials and banners. Until a mediation
// adapter is attached and started, nothing can be shown: reward requests answer
// NoVideoNoInterstitialReward (the handler never runs) and interstitial and banner requests
// are counted and dropped.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ads/RewardAdStatus.h"

class AdManager : public engine::Behaviour {
 public:
  static AdManager* Instance() { return instance_.Get(); }

  // The pending reward handler; a new request replaces it.
  std::function<void(int)> onGetReward;

  void Awake() override;
  void Init();
  bool initialised() const { return initialised_; }
  RewardAdStatus ShowAdsReward(std::function<void(int)> onRewarded, std::string_view placement, bool isAutoLog);
  void ShowInterstitial(std::string_view placement, int slot);
  void ShowBanner(int slot);

  int interstitialRequests() const { return interstitialRequests_; }
  const std::string& lastInterstitialPlacement() const { return lastInterstitial_; }

 private:
  static inline engine::Ref<AdManager> instance_;
  bool initialised_ = false;
  int interstitialRequests_ = 0;
  std::string lastInterstitial_;
};
