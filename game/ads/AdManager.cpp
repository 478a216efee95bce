#include "game/ads/AdManager.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Network.h"
#include "game/ads/SdkManager.h"

namespace {
bool Unsupported(std::string_view what) {
  engine::Log::Error(fmt::format("AdManager::{} is not supported", what));
  return false;
}
}  // namespace

void AdManager::Awake() {
  if (instance_ && instance_.Get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  instance_ = engine::Ref<AdManager>(this);
  SdkManager::Instance().RegisterService(ServiceType::ADVERTISEMENT, this);
}

void AdManager::OnDestroy() {
  SdkManager::Instance().UnregisterService(ServiceType::ADVERTISEMENT, this);
  if (instance_.Get() == this) instance_ = engine::Ref<AdManager>();
}

void AdManager::Init() { initialised_ = true; }

void AdManager::RegisterInterstitialListener(Callback opened, Callback closed, Callback leaving, RewardCallback reward) {
  onOpening = std::move(opened);
  onClosed = std::move(closed);
  onLeavingApplication = std::move(leaving);
  onGetReward = std::move(reward);
}

bool AdManager::LoadInterstitial(ShowType, bool) { return Unsupported("LoadInterstitial"); }
bool AdManager::OnBack() { return Unsupported("OnBack"); }
int AdManager::GetBannerWidth() {
  Unsupported("GetBannerWidth");
  return 0;
}
int AdManager::GetBannerHeight() {
  Unsupported("GetBannerHeight");
  return 0;
}

bool AdManager::IsInterstitialLoaded(ShowType adsId) {
  switch (adsId) {
    case ShowType::NO_AD:
      if (onClosed) onClosed();
      return true;
    default: return false;  // nothing loads without an adapter
  }
}

bool AdManager::ShowInterstitial(std::string_view placement, ShowType adsId) {
  if (adsId == ShowType::INTERSTITIAL) {
    ++interstitialRequests_;
    lastInterstitial_ = placement;
  }
  if (!IsInterstitialLoaded(adsId)) return false;
  return adsId == ShowType::NO_AD || adsId == ShowType::INTERSTITIAL || adsId == ShowType::VIDEO_REWARD;
}

bool AdManager::ShowInterstitial(std::string_view placement, ShowType adsId, Callback opened, Callback closed, Callback leaving,
                                 RewardCallback reward) {
  if (IAdsManager* ads = SdkManager::Instance().AdsManager) ads->RegisterInterstitialListener(std::move(opened), std::move(closed), std::move(leaving), std::move(reward));
  return ShowInterstitial(placement, adsId);
}

int AdManager::ShowAdsReward(RewardCallback onRewarded, std::string_view placement, bool) {
  // No network at all: nothing is loaded or shown, even an ad that is ready.
  if (const engine::Network* net = engine().Service<engine::Network>(); net && !net->IsReachable())
    return static_cast<int>(RewardAdStatus::NoInternet);
  // Only a request that shows something takes the reward slot: one that shows nothing must not
  // take the reward of a video already on screen.
  if (IsReady()) {
    ShowInterstitial(placement, ShowType::VIDEO_REWARD, nullptr, nullptr, nullptr, std::move(onRewarded));
    return static_cast<int>(RewardAdStatus::ShowVideoReward);
  }
  return static_cast<int>(RewardAdStatus::NoVideoNoInterstitialReward);
}

bool AdManager::ShowBanner(int) { return false; }  // no banner without an adapter
