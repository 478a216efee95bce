#pragma once
// What an ad impression earned, as the mediation adapter hands it to revenue reporting.
#include <cstdint>
#include <string>

// One paid impression, for revenue reporting.
struct ImpressionData {
  std::string CountryCode, NetworkName, AdUnitIdentifier, Placement;
  double Revenue = 0.0;
  std::string AdFormat;
};
enum class AdFormat : int32_t { interstitial = 0, video_rewarded = 1, banner = 2 };
