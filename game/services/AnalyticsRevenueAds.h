#pragma once
// Reports what each ad impression earned: at once ("ad_impression_tolvar", its own value) and
// summed per format ("ad_impression_threshold", sent when the sum reaches the remote
// "min_value_revenue" (default 1.0) or when "config_max_day_send_revenue" days (default 1)
// have begun since the last such send). Not held back while analytics is starting.
//
// Stored per format (interstitial, video_rewarded, banner): "revenueAd<format>" (the sum, a
// float) and "time_login_check_rev<format>" (the last send, date-time text; absent reads as
// now). A revenue that is not a finite number >= 0 counts as 0 and is not sent.
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/LocalAnalytics.h"
#include "game/services/AdImpression.h"

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

class AnalyticsRevenueAds {
 public:
  static constexpr std::string_view kPlatform = "local_ad_network";

  static void SendEvent(engine::Engine& e, const ImpressionData& data, AdFormat type);
  static void SendEventRealtime(const ImpressionData& data);
  static void SendEventThreshold(engine::Engine& e, const ImpressionData& data, AdFormat type);
  // Empty: false; unreadable: true; else whether maxDays days have begun since that day's midnight.
  static bool CheckConditionDay(std::string_view text, int maxDays);

  static const char* FormatName(AdFormat type);
  static double GetRevenueCache(engine::SettingsStore& store, AdFormat type);
  static void SetRevenueCache(engine::SettingsStore& store, AdFormat type, double value);
  static std::string GetTimeLogin(engine::SettingsStore& store, AdFormat type);
  static void SetTimeLogin(engine::SettingsStore& store, AdFormat type, const std::string& text);
  static std::vector<engine::AnalyticsParam> Params(const ImpressionData& data, double value);
};
