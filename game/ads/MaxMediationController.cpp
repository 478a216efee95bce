/*
 * Drives the ad SDK by events: Init starts it, OnSdkInitialized registers handlers for the chosen
 * formats and begins loading, and the handlers then keep the cycle going by loading again after an
 * ad closes or fails. The sdk pointer, units and TypeAdsUse must be set before Init, since they
 * are read there and when the SDK reports ready. Show calls act only on an ad that is ready, and
 * rewards and dismissals travel back through adsManager. The retry counters are shared between the
 * load handlers, which raise and reset them, and RetryDelay, which turns them into a wait.
 */
#include "game/ads/MaxMediationController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/AdPresenter.h"
#include "game/ads/AdManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/kit/GameContext.h"

// Attempts are clamped to 0..6 before the power is taken: 0 or less gives 1 s, 3 gives 8 s, and 6
// or more gives 64 s. The load handlers raise their counter first, so their shortest wait is 2 s.
float MaxMediationController::RetryDelay(int attempts) { return std::pow(2.0f, static_cast<float>(std::min(6, std::max(attempts, 0)))); }

void MaxMediationController::Init() {
  if (!sdk) return;
  engine::AdPresenter& presenter = engine().GetSystem<engine::AdPresenter>();
  // Attached only when the presenter does not already hold this SDK, so calling Init again does
  // not attach it twice. The medium rectangle's unit is passed only when its flag is set.
  if (presenter.network() != sdk.get()) presenter.Attach(sdk, units.banner, HasFlag(TypeAdsUse, TypeAdsMax::MRec) ? units.mrec : std::string());
  // The user id and the key are handed over before Initialize, which needs the key to start.
  sdk->SetUserId(attributionDeviceId ? attributionDeviceId() : std::string());
  sdk->SetSdkKey(units.sdkKey);
  // The callback may run after this component has gone, so it goes through a Ref and does nothing
  // when Get gives null.
  sdk->Initialize([self = engine::Ref<MaxMediationController>(this)] {
    if (auto* s = self.Get()) s->OnSdkInitialized();
  });
  if (sdk->initError() != engine::AdError::None)
    engine::Log::Error(std::string("Ad SDK not started: ") + engine::AdErrorName(sdk->initError()) +
                       (units.sdkKey.empty() ? " (no SDK key)" : " (the SDK key is not in the SDK's form)") + "; no ad will load");
}

// Without a revenueSink the impression is dropped. The format text and the kind describe the same
// format in two forms, so callers must pass a matching pair.
void MaxMediationController::Report(const engine::AdInfo& info, const char* format, AdFormat kind) {
  if (!revenueSink) return;
  revenueSink(ImpressionData{sdk ? sdk->country() : std::string(), info.networkName, info.unitId, info.placement, info.revenue, format}, kind);
}

// The ready flag is set first because ShowAppOpenAdsIfReady, called further down, returns at once
// without it. Each format's handlers are registered before its first load, so the outcome of that
// load finds them in place.
void MaxMediationController::OnSdkInitialized() {
  sdkReady_ = true;
  // The device id may have come after Init (the attribution service starts beside the game).
  if (sdk->userId().empty() && attributionDeviceId) sdk->SetUserId(attributionDeviceId());
  engine::Ref<MaxMediationController> self(this);
  // Turns a handler that takes the controller as its first argument into one with the SDK's own
  // event signature. The Ref is tested on each event, so one that arrives after the component has
  // gone is dropped instead of reaching a dead object.
  auto weak = [self](auto fn) {
    return [self, fn](auto&&... args) {
      if (auto* s = self.Get()) fn(*s, args...);
    };
  };
  // App-open ads: the first loaded one shows at once; later ones wait for a return to the app.
  isFirstLoad = true;
  engine::AdEvents open;
  // With no further ad ready, this call loads the next one, so closing an app-open ad prepares the
  // one after it.
  open.hidden = weak([](MaxMediationController& s, const engine::AdInfo&) { s.ShowAppOpenAdsIfReady(); });
  open.loaded = weak([](MaxMediationController& s, const engine::AdInfo&) {
    engine::Log::Debug("AOA Loaded");
    // The flag is cleared before coldStartShowAllowed is asked, so the first load uses up the
    // cold-start chance whatever the answer. A later load finds it false and only leaves its ad
    // ready.
    if (s.isFirstLoad) {
      s.isFirstLoad = false;
      if (!s.coldStartShowAllowed || s.coldStartShowAllowed()) s.ShowAppOpenAdsIfReady();
    }
  });
  // A failure also ends the cold-start chance, so an ad that loads later does not pop up over the
  // game. No retry is timed here; the next ShowAppOpenAdsIfReady, such as on a return to the app,
  // loads again.
  open.loadFailed = weak([](MaxMediationController& s, const std::string&, engine::AdError) {
    engine::Log::Debug("AOA Load Failed");
    s.isFirstLoad = false;
  });
  open.displayFailed = weak([](MaxMediationController& s, const engine::AdInfo&, engine::AdError e) {
    engine::Log::Debug(std::string("AOA ad failed to display with error code: ") + engine::AdErrorName(e));
    s.sdk->Load(s.units.appOpen);
  });
  sdk->SetEvents(units.appOpen, engine::AdFormatKind::AppOpen, std::move(open));
  // With no ad ready yet this starts the first load, and the loaded handler above then decides
  // whether to show it.
  ShowAppOpenAdsIfReady();
  engine::Log::Debug("MAX SDK initialized");

  if (HasFlag(TypeAdsUse, TypeAdsMax::Inter)) {
    engine::AdEvents e;
    e.loaded = weak([](MaxMediationController& s, const engine::AdInfo&) { s.interstitialRetryAttempt = 0; });
    e.loadFailed = weak([](MaxMediationController& s, const std::string&, engine::AdError) {
      // Counted before the delay is worked out: the first failure in a row waits 2 s, the second 4
      // s, the sixth and later 64 s. A successful load sets the count back to 0.
      ++s.interstitialRetryAttempt;
      s.Invoke(
          [ref = engine::Ref<MaxMediationController>(&s)] {
            if (auto* x = ref.Get()) x->LoadInterstitial();
          },
          RetryDelay(s.interstitialRetryAttempt));
    });
    e.displayFailed = weak([](MaxMediationController& s, const engine::AdInfo&, engine::AdError) {
      // The facade drops its pending fallback reward before the next load begins, so that reward
      // cannot be paid by the interstitial that follows.
      if (AdManager* ads = s.adsManager.Get()) ads->OnInterstitialFailedToDisplay();
      s.LoadInterstitial();
    });
    e.hidden = weak([](MaxMediationController& s, const engine::AdInfo&) {
      engine::Log::Debug("Interstitial dismissed");
      // The facade hears of the dismissal first, since a fallback interstitial pays its reward at
      // this point; only then is the next ad loaded.
      if (AdManager* ads = s.adsManager.Get()) ads->OnInterstitialDismissed();
      s.LoadInterstitial();
    });
    e.clicked = weak([](MaxMediationController& s, const engine::AdInfo&) {
      s.interstitialRetryAttempt = 0;
      if (s.attributionSink) s.attributionSink("event_interstitial_ad_clicked");
    });
    e.revenuePaid = weak([](MaxMediationController& s, const engine::AdInfo& i) { s.Report(i, "interstitial", AdFormat::interstitial); });
    e.displayed = weak([](MaxMediationController& s, const engine::AdInfo&) {
      if (s.attributionSink) s.attributionSink("event_interstitial_ad_impression");
    });
    sdk->SetEvents(units.interstitial, engine::AdFormatKind::Interstitial, std::move(e));
  }
  if (HasFlag(TypeAdsUse, TypeAdsMax::Reward)) {
    engine::AdEvents e;
    e.loaded = weak([](MaxMediationController& s, const engine::AdInfo&) { s.rewardedRetryAttempt = 0; });
    e.loadFailed = weak([](MaxMediationController& s, const std::string&, engine::AdError) {
      ++s.rewardedRetryAttempt;
      s.Invoke(
          [ref = engine::Ref<MaxMediationController>(&s)] {
            if (auto* x = ref.Get()) x->LoadRewardedAd();
          },
          RetryDelay(s.rewardedRetryAttempt));
    });
    // A failed display reloads at once, without the back-off, which is kept for failed loads.
    e.displayFailed = weak([](MaxMediationController& s, const engine::AdInfo&, engine::AdError) { s.LoadRewardedAd(); });
    e.hidden = weak([](MaxMediationController& s, const engine::AdInfo&) { s.LoadRewardedAd(); });
    e.clicked = weak([](MaxMediationController& s, const engine::AdInfo&) {
      if (s.attributionSink) s.attributionSink("event_video_reward_clicked");
    });
    // The handler is optional, and the play-count call below does not depend on it: it runs
    // whenever a GameContext with a PlayerDataManager is current.
    e.reward = weak([](MaxMediationController& s, const engine::AdInfo&) {
      if (AdManager* ads = s.adsManager.Get())
        if (ads->onGetReward) ads->onGetReward(1);
      if (GameContext* gm = GameContext::Current())
        if (PlayerDataManager* data = gm->GetPlayerDataManager()) data->SetNumberPlay(-1);
    });
    e.revenuePaid = weak([](MaxMediationController& s, const engine::AdInfo& i) { s.Report(i, "video_reward", AdFormat::video_rewarded); });
    sdk->SetEvents(units.rewarded, engine::AdFormatKind::Rewarded, std::move(e));
  }
  if (HasFlag(TypeAdsUse, TypeAdsMax::Inter_Reward)) {
    auto code = [](engine::AdError e) { return std::string(" with error code: ") + engine::AdErrorName(e); };
    engine::AdEvents e;
    e.loaded = weak([](MaxMediationController& s, const engine::AdInfo&) {
      engine::Log::Debug("Rewarded interstitial ad loaded");
      s.rewardedInterstitialRetryAttempt = 0;
    });
    e.loadFailed = weak([code](MaxMediationController& s, const std::string&, engine::AdError err) {
      engine::Log::Debug("Rewarded interstitial ad failed to load" + code(err));
      ++s.rewardedInterstitialRetryAttempt;
      s.Invoke(
          [ref = engine::Ref<MaxMediationController>(&s)] {
            if (auto* x = ref.Get()) x->LoadRewardedInterstitialAd();
          },
          RetryDelay(s.rewardedInterstitialRetryAttempt));
    });
    e.displayFailed = weak([code](MaxMediationController& s, const engine::AdInfo&, engine::AdError err) {
      engine::Log::Debug("Rewarded interstitial ad failed to display" + code(err));
      s.LoadRewardedInterstitialAd();
    });
    e.displayed = [](const engine::AdInfo&) { engine::Log::Debug("Rewarded interstitial ad displayed"); };
    e.clicked = [](const engine::AdInfo&) { engine::Log::Debug("Rewarded interstitial ad clicked"); };
    e.hidden = weak([](MaxMediationController& s, const engine::AdInfo&) {
      engine::Log::Debug("Rewarded interstitial ad dismissed");
      s.LoadRewardedInterstitialAd();
    });
    // Pays through the same onGetReward as the rewarded video, but leaves the player's play count
    // alone.
    e.reward = weak([](MaxMediationController& s, const engine::AdInfo&) {
      engine::Log::Debug("Rewarded interstitial ad received reward");
      if (AdManager* ads = s.adsManager.Get())
        if (ads->onGetReward) ads->onGetReward(1);
    });
    sdk->SetEvents(units.rewardedInterstitial, engine::AdFormatKind::RewardedInterstitial, std::move(e));
    // Loaded right away, while the interstitial and the rewarded video wait for the timer at the
    // end.
    LoadRewardedInterstitialAd();
  }
  if (HasFlag(TypeAdsUse, TypeAdsMax::Banner)) {
    engine::AdEvents e;
    e.loaded = weak([](MaxMediationController& s, const engine::AdInfo&) {
      engine::Log::Debug("Banner ad loaded");
      s.sdk->Show(s.units.banner);
      // The flag takes the SDK's answer instead of assuming that Show worked, because
      // ToggleBannerVisibility chooses its direction from it.
      s.isBannerShowing = s.sdk->bannerVisible(s.units.banner);
    });
    e.loadFailed = [](const std::string&, engine::AdError err) {
      engine::Log::Debug(std::string("Banner ad failed to load with error code: ") + engine::AdErrorName(err));
    };
    e.clicked = [](const engine::AdInfo&) { engine::Log::Debug("Banner ad clicked"); };
    e.revenuePaid = weak([](MaxMediationController& s, const engine::AdInfo& i) { s.Report(i, "banner", AdFormat::banner); });
    sdk->SetEvents(units.banner, engine::AdFormatKind::Banner, std::move(e));
    sdk->SetBannerBackground(units.banner, engine::Color::Clear());
    sdk->Load(units.banner);
  }
  if (HasFlag(TypeAdsUse, TypeAdsMax::MRec)) {
    // Made hidden; ToggleMRecVisibility puts it up.
    engine::AdEvents e;
    e.loaded = [](const engine::AdInfo&) { engine::Log::Debug("MRec ad loaded"); };
    e.loadFailed = [](const std::string&, engine::AdError err) {
      engine::Log::Debug(std::string("MRec ad failed to load with error code: ") + engine::AdErrorName(err));
    };
    sdk->SetEvents(units.mrec, engine::AdFormatKind::MRec, std::move(e));
    sdk->Load(units.mrec);
  }
  // The first loads of both full-screen formats, 2 s after the SDK is ready.
  Invoke(
      [self] {
        if (auto* s = self.Get()) {
          s->LoadInterstitial();
          s->LoadRewardedAd();
        }
      },
      2.0f);
}

void MaxMediationController::LoadInterstitial() {
  if (sdk) sdk->Load(units.interstitial);
}
// Only asks whether an ad is ready and starts no load, in spite of its name. The sdkReady_ test
// keeps it false until the SDK has reported that it started.
bool MaxMediationController::IsLoadInterstitial() const { return sdkReady_ && sdk && sdk->IsReady(units.interstitial); }
// With nothing ready this returns silently and starts no load, so a caller who must know whether
// an ad will show has to ask IsLoadInterstitial first.
void MaxMediationController::ShowInterstitial(const std::string& placement) {
  if (IsLoadInterstitial()) sdk->Show(units.interstitial, placement);
}
void MaxMediationController::LoadRewardedAd() {
  if (sdk) sdk->Load(units.rewarded);
}
bool MaxMediationController::IsLoadRewardedAd() const { return sdkReady_ && sdk && sdk->IsReady(units.rewarded); }
void MaxMediationController::ShowRewardedAd(const std::string& placeId) {
  if (IsLoadRewardedAd()) sdk->Show(units.rewarded, placeId);
}
// Skips the request while an ad is ready, whereas the other two loaders pass each request on to
// the SDK.
void MaxMediationController::LoadRewardedInterstitialAd() {
  if (sdk && !sdk->IsReady(units.rewardedInterstitial)) sdk->Load(units.rewardedInterstitial);
}
bool MaxMediationController::IsRewardedInterstitialAdReady() const { return sdkReady_ && sdk && sdk->IsReady(units.rewardedInterstitial); }
void MaxMediationController::ShowRewardedInterstitialAd(const std::string& placeId) {
  if (IsRewardedInterstitialAdReady()) sdk->Show(units.rewardedInterstitial, placeId);
}
// The flag is cleared even without an SDK, so the next toggle tries to show the banner.
void MaxMediationController::HideBanner() {
  if (sdk) sdk->Hide(units.banner);
  isBannerShowing = false;
}
void MaxMediationController::ToggleBannerVisibility() {
  if (!sdk) return;
  if (isBannerShowing)
    HideBanner();
  else {
    sdk->Show(units.banner);
    isBannerShowing = sdk->bannerVisible(units.banner);
  }
}
void MaxMediationController::ToggleMRecVisibility() {
  if (!sdk) return;
  if (isMRecShowing) {
    sdk->Hide(units.mrec);
    isMRecShowing = false;
  } else {
    sdk->Show(units.mrec);
    // If the rectangle did not come up, for instance because its unit is empty, the flag stays
    // false and the next toggle tries to show it again instead of hiding nothing.
    isMRecShowing = sdk->bannerVisible(units.mrec);
  }
}
// Shows or loads, not both: a call that finds nothing ready only starts a load, and it takes a
// later call to show that ad.
void MaxMediationController::ShowAppOpenAdsIfReady() {
  if (!sdk || !sdkReady_) return;
  if (sdk->IsReady(units.appOpen))
    sdk->Show(units.appOpen);
  else
    sdk->Load(units.appOpen);
}
void MaxMediationController::OnApplicationPause(bool paused) {
  if (paused) {
    // Noted at the pause because the ad may be closed by the time the app resumes. An ad that is
    // up at the pause and gone at the resume makes IsShowing false, and only this flag still holds
    // the app-open ad back.
    pausedOverOwnAd_ = IsShowing();
    return;
  }
  // Back from our own full-screen ad, or with one still up: no app-open ad over or after it.
  const bool ownAd = pausedOverOwnAd_ || IsShowing();
  // Cleared once read, so it covers one return; the next ordinary pause and resume may show an
  // app-open ad again.
  pausedOverOwnAd_ = false;
  if (!ownAd) ShowAppOpenAdsIfReady();
}
