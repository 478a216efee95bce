/*
 * Turns JSON text into the ad account and the local ad network's settings, field by field, on top
 * of the values the caller already holds. Text goes through Document, which bounds its size and
 * depth, while the shipped account comes in through DataTables; both account routes meet in
 * ReadAccount. JsonFields checks the fields and appends to the caller's errors, so a result of
 * true says the document was read, not that its fields were accepted: callers who care must look
 * at errors as well.
 */
#include "game/ads/AdSettings.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "game/data/DataTables.h"
#include "game/data/JsonFields.h"

namespace {

using nlohmann::json;

// The deepest shape read here is three levels, a latency pair inside a format inside the root, so
// 8 leaves room to spare.
constexpr int kMaxDepth = 8;

bool UnitShape(const std::string& s) {
  if (s.size() != 16) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::optional<json> Document(std::string_view text, std::string_view file, std::vector<std::string>& errors) {
  return JsonFields::Document(text, file, errors, AdSettings::kMaxBytes, kMaxDepth);
}

}  // namespace

bool AdSettings::ParseAccount(std::string_view text, std::string_view file, AdUnits& units, std::vector<std::string>& errors) {
  auto doc = Document(text, file, errors);
  if (!doc) return false;
  ReadAccount(*doc, file, units, errors);
  return true;
}

// When the read fails, units is left untouched and the message goes to errors; there is no result
// to test.
void AdSettings::LoadAccount(const std::filesystem::path& path, AdUnits& units, std::vector<std::string>& errors) {
  if (auto doc = DataTables::Read(path, "the ads have no account and never fill", errors)) ReadAccount(*doc, path.string(), units, errors);
}

void AdSettings::ReadAccount(const json& doc, std::string_view file, AdUnits& units, std::vector<std::string>& errors) {
  JsonFields r(doc, "", file, errors);
  // The SDK's own rule, so a key read here is one the SDK starts with.
  r.Text("sdkKey", units.sdkKey, engine::LocalAdNetwork::ValidSdkKey, "is not 86 letters, digits, '-' or '_'");
  const char* unitShape = "is not 16 lower-case hex digits";
  r.Text("interstitial", units.interstitial, UnitShape, unitShape);
  r.Text("rewarded", units.rewarded, UnitShape, unitShape);
  r.Text("banner", units.banner, UnitShape, unitShape);
  r.Text("appOpen", units.appOpen, UnitShape, unitShape);
  r.Text("mrec", units.mrec, UnitShape, unitShape);
  // Takes no shape check, because the default in AdUnits is itself not 16 hex digits and would be
  // refused.
  r.Text("rewardedInterstitial", units.rewardedInterstitial);
  // The flags pass through a float because Number works on floats; 0..31 is exact there. The
  // current value goes in first, so an absent or refused field writes the same flags back.
  float flags = static_cast<float>(units.typeAdsUse);
  r.Number("typeAdsUse", flags, 0, 31);
  // A range check alone would let 7.5 through, and the cast would quietly cut it to 7.
  if (flags != std::floor(flags))
    r.Refuse("typeAdsUse", "is not a whole number");
  else
    units.typeAdsUse = static_cast<int32_t>(flags);
}

bool AdSettings::ParseNetwork(std::string_view text, std::string_view file, engine::LocalAdNetworkConfig& c, std::vector<std::string>& errors) {
  auto doc = Document(text, file, errors);
  if (!doc) return false;
  JsonFields r(*doc, "", file, errors);
  r.Number("initSeconds", c.initSeconds, 0, 60);
  r.Number("rewardAt", c.rewardAt, 0, 1);
  r.Number("closeEarlyAt", c.closeEarlyAt, 0, 1);
  r.Number("closeEarlyChance", c.closeEarlyChance, 0, 1);
  r.Number("clickChance", c.clickChance, 0, 1);
  r.Number("bannerRefresh", c.bannerRefresh, 0, 3600);
  r.Number("revenueSpread", c.revenueSpread, 0, 1);
  r.Flag("rewardAfterHidden", c.rewardAfterHidden);
  r.Flag("duplicateReward", c.duplicateReward);
  r.Flag("pauseAround", c.pauseAround);
  r.Text("country", c.country);
  // Stays empty when the file names no policy, which leaves c.policy as it was and reports
  // nothing.
  std::string policy;
  r.Text("policy", policy);
  if (policy == "watch")
    c.policy = engine::AdUserPolicy::Watch;
  else if (policy == "close_early")
    c.policy = engine::AdUserPolicy::CloseEarly;
  else if (policy == "click")
    c.policy = engine::AdUserPolicy::Click;
  else if (!policy.empty())
    r.Refuse("policy", "is not \"watch\", \"close_early\" or \"click\"");

  const std::pair<const char*, engine::AdFormatKind> formats[] = {{"interstitial", engine::AdFormatKind::Interstitial},
                                                                  {"rewarded", engine::AdFormatKind::Rewarded},
                                                                  {"rewardedInterstitial", engine::AdFormatKind::RewardedInterstitial},
                                                                  {"appOpen", engine::AdFormatKind::AppOpen},
                                                                  {"banner", engine::AdFormatKind::Banner}};
  // A format that is absent or not an object is skipped alone; the others are still read.
  for (const auto& [name, kind] : formats) {
    const json* f = r.Find(name);
    if (!f) continue;
    if (!f->is_object()) {
      r.Refuse(name, "is not an object");
      continue;
    }
    engine::AdFormatConfig& fc = c.formats[kind];
    JsonFields fr(*f, name, file, errors);
    fr.Number("fill", fc.fill, 0, 1);
    fr.Number("showFailure", fc.showFailure, 0, 1);
    fr.Number("seconds", fc.seconds, 0, 600);
    // The file gives revenue per 1000 impressions and the config holds it per impression, so an
    // ecpm of 5 is stored as 0.005. Starting from the current revenue keeps it when the field is
    // absent or refused.
    float ecpm = static_cast<float>(fc.revenue * 1000.0);
    fr.Number("ecpm", ecpm, 0, 10000);
    fc.revenue = ecpm / 1000.0;
    if (const json* l = fr.Find("latency"); l && l->is_array()) {
      // The size is tested first, so the two elements are looked at only when both exist. For
      // example [0.5, 2] gives latency 0.5 and latencyMax 2, while [2, 0.5] is refused whole.
      const bool pair = l->size() == 2 && (*l)[0].is_number() && (*l)[1].is_number();
      const double lo = pair ? (*l)[0].get<double>() : -1, hi = pair ? (*l)[1].get<double>() : -1;
      if (!pair || !(lo >= 0 && lo <= hi && hi <= 60))
        fr.Refuse("latency", "is not [min, max] seconds within 0..60");
      else
        fc.latency = static_cast<float>(lo), fc.latencyMax = static_cast<float>(hi);
    } else if (l) {
      // A refused number leaves this copy equal to fc.latency, so nothing is written. A new single
      // value also sets latencyMax to -1, which no accepted pair can give, so an earlier upper
      // bound does not outlive it.
      float one = fc.latency;
      fr.Number("latency", one, 0, 60);
      if (one != fc.latency) fc.latency = one, fc.latencyMax = -1.0f;
    }
  }
  return true;
}
