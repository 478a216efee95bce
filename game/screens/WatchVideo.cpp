#include "game/screens/WatchVideo.h"

#include "engine/core/Engine.h"
#include "game/ads/AdManager.h"
#include "game/ads/RewardAdStatus.h"
#include "game/screens/PopupDialogCanvas.h"
#include "game/screens/WaitingCanvas.h"
#include "game/services/Analytics.h"

engine::Routine WatchVideo::Run(engine::Engine& e, std::function<void(int)> onRewarded, std::string placement) {
  float t1 = 0.0f, t2 = 1.0f;
  RewardAdStatus last = RewardAdStatus::NoVideoNoInterstitialReward;
  auto hide = [&e] {
    if (WaitingCanvas* wait = WaitingCanvas::Instance(e)) wait->Hide();
  };
  for (;;) {
    // Two seconds of tries (at 0, 0.5, 1 and 1.5 s) found nothing to show. Summed frame times
    // fall a hair short of 2 at the deadline: without the margin a fifth try sneaks in.
    if (t1 + 1e-4f >= 2.0f) {
      hide();
      PopupDialogCanvas::ShowAdStatus(e, last);
      Analytics::LogEventByName("Monetize_no_reward");
      Analytics::LogEventByName("Monetize_no_reward_no_interstitial");
      co_return;
    }
    if (t2 > 0.5f) {
      t2 = 0.0f;
      AdManager* ads = AdManager::Instance();
      last = ads ? static_cast<RewardAdStatus>(ads->ShowAdsReward(onRewarded, placement, false)) : RewardAdStatus::NoVideoNoInterstitialReward;
      if (last != RewardAdStatus::NoVideoNoInterstitialReward) {
        hide();
        if (last == RewardAdStatus::NoInternet) {
          PopupDialogCanvas::ShowAdStatus(e, last);
          Analytics::LogEventByName("Monetize_reward_no_internet");
          Analytics::LogEventByName("Monetize_interstitial_no_internet");
        }
        co_return;
      }
    }
    co_await engine::NextFrame();
    t1 += e.time().deltaTime();
    t2 += e.time().deltaTime();
  }
}
