#include "game/ads/AdManager.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Network.h"
#include "engine/services/AdPresenter.h"
#include "game/ads/MaxMediationController.h"
#include "game/ads/SdkManager.h"
#include "game/services/Analytics.h"

namespace {
bool Unsupported(std::string_view what) {
  engine::Log::Error(fmt::format("AdManager::{} is not supported", what));
  return false;
}
}  // namespace

void AdManager::Awake() {
  // The duplicate returns before registering, so the service slot stays with the first facade.
  if (instance_ && instance_.Get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  instance_ = engine::Ref<AdManager>(this);
  SdkManager::Instance().RegisterService(ServiceType::ADVERTISEMENT, this);
}

void AdManager::OnDestroy() {
  SdkManager::Instance().UnregisterService(ServiceType::ADVERTISEMENT, this);
  // A destroyed duplicate also gets here, and it must not clear the reference to the live
  // instance.
  if (instance_.Get() == this) instance_ = engine::Ref<AdManager>();
}

void AdManager::Init() {
  initialised_ = true;
  if (auto* m = MaxMediation.Get()) m->Init();
}

void AdManager::RegisterInterstitialListener(Callback opened, Callback closed, Callback leaving, RewardCallback reward) {
  onOpening = std::move(opened);
  onClosed = std::move(closed);
  onLeavingApplication = std::move(leaving);
  onGetReward = std::move(reward);
}

bool AdManager::LoadInterstitial(ShowType adsId, bool) {
  MaxMediationController* m = MaxMediation.Get();
  if (!m) return Unsupported("LoadInterstitial without an adapter");
  switch (adsId) {
    case ShowType::VIDEO_REWARD: m->LoadRewardedAd(); return true;
    case ShowType::INTERSTITIAL: m->LoadInterstitial(); return true;
    case ShowType::INTERSTITIAL_REWARD: m->LoadRewardedInterstitialAd(); return true;
    default: return false;
  }
}
bool AdManager::OnBack() { return Unsupported("OnBack"); }
// The banner's size on screen in pixels; 0 while none is up.
int AdManager::GetBannerWidth() {
  MaxMediationController* m = MaxMediation.Get();
  // The comma operator logs the error, then discards the false and returns 0.
  if (!m) return Unsupported("GetBannerWidth without an adapter"), 0;
  return m->isBannerShowing ? engine().screen().width : 0;
}
int AdManager::GetBannerHeight() {
  MaxMediationController* m = MaxMediation.Get();
  if (!m) return Unsupported("GetBannerHeight without an adapter"), 0;
  return m->isBannerShowing ? engine::AdPresenter::BannerHeight(engine().screen().width) : 0;
}

bool AdManager::IsInterstitialLoaded(ShowType adsId) {
  MaxMediationController* m = MaxMediation.Get();
  switch (adsId) {
    case ShowType::VIDEO_REWARD:
      if (m && m->IsLoadRewardedAd()) return true;
      if (m) m->LoadRewardedAd();
      return false;
    case ShowType::INTERSTITIAL:
      if (m && m->IsLoadInterstitial()) return true;
      if (m) m->LoadInterstitial();
      return false;
    case ShowType::INTERSTITIAL_REWARD:
      if (m && m->IsRewardedInterstitialAdReady()) return true;
      if (m) m->LoadRewardedInterstitialAd();
      return false;
    case ShowType::NO_AD:
      if (onClosed) onClosed();
      return true;
    default: return false;
  }
}

// True only for a loaded rewarded video. Otherwise it starts loading one kind of substitute,
// chosen by the Inter_Reward flag, and still answers false.
bool AdManager::IsReady() {
  MaxMediationController* m = MaxMediation.Get();
  if (!m) return false;
  if (m->IsLoadRewardedAd()) return true;
  if (HasFlag(m->TypeAdsUse, TypeAdsMax::Inter_Reward)) m->LoadRewardedInterstitialAd();
  else m->LoadInterstitial();
  return false;
}

void AdManager::OnInterstitialDismissed() {
  if (!fallbackPending_) return;
  // Cleared before the handler runs, so a handler that starts a new fallback request does not have
  // its flag wiped afterwards. Dismissing an ordinary interstitial stops at the check above and
  // pays nothing.
  fallbackPending_ = false;
  if (onGetReward) onGetReward(1);
}

void AdManager::OnInterstitialFailedToDisplay() {
  if (!fallbackPending_) return;
  fallbackPending_ = false;
  onGetReward = nullptr;
}

bool AdManager::ShowInterstitial(std::string_view placement, ShowType adsId) {
  if (adsId == ShowType::INTERSTITIAL) {
    ++interstitialRequests_;
    lastInterstitial_ = placement;
  }
  if (!IsInterstitialLoaded(adsId)) return false;
  MaxMediationController* m = MaxMediation.Get();
  if (adsId == ShowType::VIDEO_REWARD && m) m->ShowRewardedAd(std::string(placement));
  else if (adsId == ShowType::INTERSTITIAL && m) {
    // A plain interstitial pays nobody; a fallback marks itself pending after this.
    fallbackPending_ = false;
    m->ShowInterstitial(std::string(placement));
  } else if (adsId == ShowType::INTERSTITIAL_REWARD && m) {
    fallbackPending_ = false;  // it pays at its own reward point
    m->ShowRewardedInterstitialAd(std::string(placement));
  }
  return adsId == ShowType::NO_AD || adsId == ShowType::INTERSTITIAL || adsId == ShowType::VIDEO_REWARD || adsId == ShowType::INTERSTITIAL_REWARD;
}

// NO_AD skips the load check here because that check would run the previous request's closed
// listener. The shorter overload called at the end performs it once the new listeners are in
// place.
bool AdManager::ShowInterstitial(std::string_view placement, ShowType adsId, Callback opened, Callback closed, Callback leaving,
                                 RewardCallback reward) {
  // The listeners change only for a show that really starts.
  if (adsId != ShowType::NO_AD && !IsInterstitialLoaded(adsId)) return false;
  if (IAdsManager* ads = SdkManager::Instance().AdsManager) ads->RegisterInterstitialListener(std::move(opened), std::move(closed), std::move(leaving), std::move(reward));
  return ShowInterstitial(placement, adsId);
}

// The reward's way back: the show registers the handler on the registry's ads service (this
// facade) as onGetReward; the network's reward event reaches the adapter, which calls
// adsManager->onGetReward(1); the handler logs the watch and the screen's callback pays the wallet.
int AdManager::ShowAdsReward(RewardCallback onRewarded, std::string_view placement, bool isAutoLog) {
  ++rewardRequests_;
  auto log = [isAutoLog](std::string_view event) {
    if (isAutoLog) Analytics::LogEventByName(event);
  };
  // No network at all: nothing is loaded or shown, even an ad that is ready.
  if (const engine::Network* net = engine().Service<engine::Network>(); net && !net->IsReachable()) {
    log("Monetize_reward_no_internet");
    log("Monetize_interstitial_no_internet");
    return Answer(RewardAdStatus::NoInternet);
  }
  // The handler of this request: the watch is reported, then the screen pays, once; a
  // repeated or late reward event of the same request pays nothing more.
  if (onRewarded)
    onRewarded = [cb = std::move(onRewarded), place = std::string(placement), paid = std::make_shared<bool>(false)](int value) {
      if (*paid) return;
      *paid = true;
      Analytics::LogEventWatchVideo(place);
      Analytics::LogEventByName(place);
      cb(value);
    };
  // Only a request that shows something takes the reward slot: one that shows nothing must not
  // take the reward of a video already on screen.
  MaxMediationController* m = MaxMediation.Get();
  const bool busy = m && m->IsShowing();
  if (!busy && IsReady()) {
    fallbackPending_ = false;
    ShowInterstitial(placement, ShowType::VIDEO_REWARD, nullptr, nullptr, nullptr, std::move(onRewarded));
    return Answer(RewardAdStatus::ShowVideoReward);
  }
  log("Monetize_no_reward");
  if (!busy && m && HasFlag(m->TypeAdsUse, TypeAdsMax::Inter_Reward) && m->IsRewardedInterstitialAdReady()) {
    // A rewarded interstitial in the video's place: it pays when its reward point is reached.
    ShowInterstitial(placement, ShowType::INTERSTITIAL_REWARD, nullptr, nullptr, nullptr, std::move(onRewarded));
    return Answer(RewardAdStatus::ShowInterstitialReward);
  }
  if (!busy && m && m->IsLoadInterstitial()) {
    // The fallback: an interstitial in the video's place, paying once when dismissed.
    ShowInterstitial(placement, ShowType::INTERSTITIAL, nullptr, nullptr, nullptr, std::move(onRewarded));
    fallbackPending_ = true;
    return Answer(RewardAdStatus::ShowInterstitialReward);
  }
  log("Monetize_no_interstitial");
  log("Monetize_no_reward_no_interstitial");
  return Answer(RewardAdStatus::NoVideoNoInterstitialReward);
}

bool AdManager::ShowBanner(int) {
  MaxMediationController* m = MaxMediation.Get();
  return m ? m->ShowBanner() : false;
}

bool AdManager::HideBanner(int) {
  if (auto* m = MaxMediation.Get()) m->HideBanner();
  return true;
}
