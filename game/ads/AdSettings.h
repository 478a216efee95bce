#pragma once
// The ad settings read from files: the account (the SDK key and the ad unit ids, shipped in
// assets/data/ads.json) and how the local ad network behaves (fill, latency, failures, ad
// lengths, the user's policy; a file in the data folder or on the command line).
//
// Every field is optional. A field of the wrong type, out of range or (for the account) not in
// the SDK's format is refused with a message naming the file and the field, and keeps what it
// had; the rest is read. A file over 64 KiB or nested deeper than 8 is refused whole.
//
// Account:  {"sdkKey": 86 of [A-Za-z0-9_-], "interstitial"|"rewarded"|"banner"|"appOpen"|"mrec":
//            16 lower-case hex digits, "rewardedInterstitial": any text, "typeAdsUse": 0..31}
// Network:  {"initSeconds", "rewardAt" 0..1, "closeEarlyAt" 0..1, "closeEarlyChance" 0..1,
//            "clickChance" 0..1, "policy": "watch"|"close_early"|"click", "rewardAfterHidden",
//            "duplicateReward", "pauseAround" (bools), "bannerRefresh" s, "revenueSpread" 0..1,
//            "country", and per format ("interstitial", "rewarded", "rewardedInterstitial",
//            "appOpen", "banner"): {"fill" 0..1, "latency": s or [min, max],
//            "showFailure" 0..1, "seconds", "ecpm" US$ per 1000}}
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/LocalAdNetwork.h"
#include "game/ads/MaxMediationController.h"

class AdSettings {
 public:
  static constexpr size_t kMaxBytes = 64 * 1024;

  // Reads into `units` / `config`; the messages of refused fields go to `errors`. False when
  // the text as a whole is refused (nothing read).
  static bool ParseAccount(std::string_view text, std::string_view file, AdUnits& units, std::vector<std::string>& errors);
  // The shipped account (assets/data/ads.json), read through DataTables: a file that does
  // not read leaves the ads without an account, so they never fill.
  static void LoadAccount(const std::filesystem::path& path, AdUnits& units, std::vector<std::string>& errors);
  static bool ParseNetwork(std::string_view text, std::string_view file, engine::LocalAdNetworkConfig& config, std::vector<std::string>& errors);

 private:
  static void ReadAccount(const nlohmann::json& doc, std::string_view file, AdUnits& units, std::vector<std::string>& errors);
};
