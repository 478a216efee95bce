/*
 * Turns each paid ad impression into up to two analytics events. The first carries the
 * impression's own value; the second carries a running sum that is kept per ad format in the
 * settings store, so it survives between runs. SendEvent is the entry point: it filters the
 * amount, sends the immediate event, then lets the threshold step either store the new sum or send
 * it and start again from zero.
 */
#include "game/services/AnalyticsRevenueAds.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/kit/DateTime.h"
#include "game/services/Analytics.h"
#include "game/services/TolvarRemoteConfig.h"

namespace {

// Rejects NaN, infinities and negatives; zero passes. It guards the stored sum as well as new
// amounts, because one NaN would spoil each later addition.
bool Usable(double revenue) { return std::isfinite(revenue) && revenue >= 0; }

}  // namespace

const char* AnalyticsRevenueAds::FormatName(AdFormat type) {
  switch (type) {
    case AdFormat::interstitial: return "interstitial";
    case AdFormat::video_rewarded: return "video_rewarded";
    case AdFormat::banner: return "banner";
  }
  // Reached only by a value outside the enum, which then shares the interstitial's stored keys.
  return "interstitial";
}

double AnalyticsRevenueAds::GetRevenueCache(engine::SettingsStore& store, AdFormat type) {
  return store.GetFloat(std::string("revenueAd") + FormatName(type), 0.0f);
}
void AnalyticsRevenueAds::SetRevenueCache(engine::SettingsStore& store, AdFormat type, double value) {
  // The sum is narrowed to float here, so small amounts lose precision once the sum grows large.
  store.SetFloat(std::string("revenueAd") + FormatName(type), static_cast<float>(value));
}
std::string AnalyticsRevenueAds::GetTimeLogin(engine::SettingsStore& store, AdFormat type) {
  return store.GetString(std::string("time_login_check_rev") + FormatName(type), DateTime::Now().ToString());
}
void AnalyticsRevenueAds::SetTimeLogin(engine::SettingsStore& store, AdFormat type, const std::string& text) {
  store.SetString(std::string("time_login_check_rev") + FormatName(type), text);
}

std::vector<engine::AnalyticsParam> AnalyticsRevenueAds::Params(const ImpressionData& d, double value) {
  return {{"ad_platform", std::string(kPlatform)},
          {"ad_source", d.NetworkName},
          {"ad_unit_name", d.AdUnitIdentifier},
          {"currency", std::string("USD")},
          {"value", value},
          {"placement", d.Placement},
          {"country_code", d.CountryCode},
          {"ad_format", d.AdFormat}};
}

// Counts from the midnight of the stored day, not from the stored time. With maxDays 1, a send at
// 23:50 is due again at 00:10, since 1 day and 10 minutes have passed since that midnight.
bool AnalyticsRevenueAds::CheckConditionDay(std::string_view text, int maxDays) {
  if (text.empty()) return false;
  auto last = DateTime::TryParse(text);
  // Unreadable text counts as due, and the send that follows replaces it with a fresh time.
  if (!last) return true;
  return (DateTime::Now() - last->Date()).TotalDays() >= maxDays;
}

void AnalyticsRevenueAds::SendEvent(engine::Engine& e, const ImpressionData& data, AdFormat type) {
  if (!Usable(data.Revenue))
    engine::Log::Warning(fmt::format("Ad revenue {} of {} is not a usable amount; counted as 0", data.Revenue, data.AdUnitIdentifier));
  else
    SendEventRealtime(data);
  // Runs for an unusable amount too: it adds 0, but a sum that has become due by days can still go
  // out.
  SendEventThreshold(e, data, type);
}

void AnalyticsRevenueAds::SendEventRealtime(const ImpressionData& data) {
  if (!Usable(data.Revenue)) return;
  Analytics::LogEventUngated("ad_impression_tolvar", Params(data, data.Revenue));
}

void AnalyticsRevenueAds::SendEventThreshold(engine::Engine& e, const ImpressionData& data, AdFormat type) {
  engine::SettingsStore* store = e.Service<engine::SettingsStore>();
  if (!store) return;
  double cached = GetRevenueCache(*store, type);
  if (!Usable(cached)) cached = 0;
  const double total = cached + (Usable(data.Revenue) ? data.Revenue : 0.0);
  const bool days = CheckConditionDay(GetTimeLogin(*store, type), TolvarRemoteConfig::GetIntConfig("config_max_day_send_revenue", 1));
  const double min = TolvarRemoteConfig::GetFloatConfig("min_value_revenue", 1.0f);
  // With a minimum of 1.0 and 0.4 stored, an impression of 0.3 stores 0.7, while one of 0.7 sends
  // 1.1. When the days are due, the sum is sent however small it is.
  if (!days && total < min) {
    SetRevenueCache(*store, type, total);
    return;
  }
  // The value is the whole sum, but network, unit, placement and country are those of the latest
  // impression alone.
  Analytics::LogEventUngated("ad_impression_threshold", Params(data, total));
  // The full total was sent, including what exceeded the minimum, so nothing is carried over.
  SetRevenueCache(*store, type, 0);
  SetTimeLogin(*store, type, DateTime::Now().ToString());
}
