#include "engine/core/GameObject.h"
#include "game/ads/AdManager.h"

void AdManager::Awake() { instance_ = engine::Ref<AdManager>(this); }

void AdManager::Init() { initialised_ = true; }

RewardAdStatus AdManager::ShowAdsReward(std::function<void(int)> onRewarded, std::string_view, bool) {
  onGetReward = std::move(onRewarded);
  return RewardAdStatus::NoVideoNoInterstitialReward;
}

void AdManager::ShowInterstitial(std::string_view placement, int) {
  ++interstitialRequests_;
  lastInterstitial_ = placement;
}

void AdManager::ShowBanner(int) {}
