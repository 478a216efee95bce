#pragma once
// The immediate answer to a rewarded-video request.
#include <cstdint>

enum class RewardAdStatus : int32_t {
  NoInternet = 0,
  ShowVideoReward = 1,
  ShowInterstitialReward = 2,
  NoVideoNoInterstitialReward = 3,
};
