#pragma once
// The advertising vocabulary: the kinds of service the registry holds, the ad kinds the
// interstitial operations name, and the formats a mediation adapter sets up.
#include <cstdint>

enum class ServiceType : int32_t {
  SDK_MANAGER = 0,
  ADVERTISEMENT = 1,
  BUBBLE_ADVERTISEMENT = 2,
  MORE_GAME = 3,
  AUTHENTICATION = 4,
  LEADERBOARD = 5,
  PAYMENT = 6,
  REMOTE_DATA = 7,
  PLAYER_DATA = 8,
  TRACKING = 9,
  LOCATION = 10,
};

// AdEnums.ShowType: the `adsId` of the interstitial operations.
enum class ShowType : int32_t {
  NO_AD = 0,
  INTERSTITIAL = 1,
  VIDEO_REWARD = 2,
  BANNER = 3,
  INTERSTITIAL_REWARD = 4,
};

// Flags of the formats an adapter sets up.
enum class TypeAdsMax : int32_t { Inter = 1, Banner = 2, Reward = 4, Inter_Reward = 8, MRec = 16 };
inline bool HasFlag(int32_t set, TypeAdsMax f) { return (set & static_cast<int32_t>(f)) != 0; }
