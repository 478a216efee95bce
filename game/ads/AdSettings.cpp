#include "game/ads/AdSettings.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "game/data/JsonLimits.h"

namespace {

using nlohmann::json;

constexpr int kMaxDepth = 8;

bool SdkKeyShape(const std::string& s) {
  if (s.size() != 86) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
  return true;
}

bool UnitShape(const std::string& s) {
  if (s.size() != 16) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Reads the fields of one object, each refused by name when it does not fit.
class Reader {
 public:
  Reader(const json& object, std::string prefix, std::string_view file, std::vector<std::string>& errors)
      : o_(object), prefix_(std::move(prefix)), file_(file), errors_(errors) {}

  void Number(const char* name, float& out, float lo, float hi) {
    const json* v = Find(name);
    if (!v) return;
    if (!v->is_number() || !std::isfinite(v->get<double>())) return Refuse(name, "is not a number");
    const double d = v->get<double>();
    if (d < lo || d > hi) return Refuse(name, fmt::format("is outside {}..{}", lo, hi));
    out = static_cast<float>(d);
  }
  void Flag(const char* name, bool& out) {
    const json* v = Find(name);
    if (!v) return;
    if (!v->is_boolean()) return Refuse(name, "is not true or false");
    out = v->get<bool>();
  }
  void Text(const char* name, std::string& out, bool (*shape)(const std::string&) = nullptr, const char* shapeText = nullptr) {
    const json* v = Find(name);
    if (!v) return;
    if (!v->is_string()) return Refuse(name, "is not a text");
    const std::string s = v->get<std::string>();
    if (s.size() > 256) return Refuse(name, "is longer than 256 characters");
    if (shape && !shape(s)) return Refuse(name, shapeText);
    out = s;
  }
  const json* Find(const char* name) {
    auto it = o_.find(name);
    return it == o_.end() ? nullptr : &*it;
  }
  void Refuse(const char* name, std::string_view why) { errors_.push_back(fmt::format("{}: \"{}{}\" {}; kept the default", file_, prefix_, name, why)); }

 private:
  const json& o_;
  std::string prefix_;
  std::string_view file_;
  std::vector<std::string>& errors_;
};

std::optional<json> Document(std::string_view text, std::string_view file, std::vector<std::string>& errors) {
  std::string why;
  auto doc = JsonLimits::Parse(text, &why, AdSettings::kMaxBytes, kMaxDepth);
  if (!doc) {
    errors.push_back(fmt::format("{}: {}; not used", file, why));
    return std::nullopt;
  }
  if (!doc->is_object()) {
    errors.push_back(fmt::format("{}: is not a JSON object; not used", file));
    return std::nullopt;
  }
  return doc;
}

}  // namespace

bool AdSettings::ParseAccount(std::string_view text, std::string_view file, AdUnits& units, std::vector<std::string>& errors) {
  auto doc = Document(text, file, errors);
  if (!doc) return false;
  Reader r(*doc, "", file, errors);
  r.Text("sdkKey", units.sdkKey, SdkKeyShape, "is not 86 letters, digits, '-' or '_'");
  const char* unitShape = "is not 16 lower-case hex digits";
  r.Text("interstitial", units.interstitial, UnitShape, unitShape);
  r.Text("rewarded", units.rewarded, UnitShape, unitShape);
  r.Text("banner", units.banner, UnitShape, unitShape);
  r.Text("appOpen", units.appOpen, UnitShape, unitShape);
  r.Text("rewardedInterstitial", units.rewardedInterstitial);
  float flags = static_cast<float>(units.typeAdsUse);
  r.Number("typeAdsUse", flags, 0, 31);
  if (flags != std::floor(flags)) r.Refuse("typeAdsUse", "is not a whole number");
  else units.typeAdsUse = static_cast<int32_t>(flags);
  return true;
}

bool AdSettings::ParseNetwork(std::string_view text, std::string_view file, engine::LocalAdNetworkConfig& c, std::vector<std::string>& errors) {
  auto doc = Document(text, file, errors);
  if (!doc) return false;
  Reader r(*doc, "", file, errors);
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
  std::string policy;
  r.Text("policy", policy);
  if (policy == "watch") c.policy = engine::AdUserPolicy::Watch;
  else if (policy == "close_early") c.policy = engine::AdUserPolicy::CloseEarly;
  else if (policy == "click") c.policy = engine::AdUserPolicy::Click;
  else if (!policy.empty()) r.Refuse("policy", "is not \"watch\", \"close_early\" or \"click\"");

  const std::pair<const char*, engine::AdFormatKind> formats[] = {
      {"interstitial", engine::AdFormatKind::Interstitial}, {"rewarded", engine::AdFormatKind::Rewarded},
      {"rewardedInterstitial", engine::AdFormatKind::RewardedInterstitial}, {"appOpen", engine::AdFormatKind::AppOpen},
      {"banner", engine::AdFormatKind::Banner}};
  for (const auto& [name, kind] : formats) {
    const json* f = r.Find(name);
    if (!f) continue;
    if (!f->is_object()) {
      r.Refuse(name, "is not an object");
      continue;
    }
    engine::AdFormatConfig& fc = c.formats[kind];
    Reader fr(*f, std::string(name) + ".", file, errors);
    fr.Number("fill", fc.fill, 0, 1);
    fr.Number("showFailure", fc.showFailure, 0, 1);
    fr.Number("seconds", fc.seconds, 0, 600);
    float ecpm = static_cast<float>(fc.revenue * 1000.0);
    fr.Number("ecpm", ecpm, 0, 10000);
    fc.revenue = ecpm / 1000.0;
    if (const json* l = fr.Find("latency"); l && l->is_array()) {
      const bool pair = l->size() == 2 && (*l)[0].is_number() && (*l)[1].is_number();
      const double lo = pair ? (*l)[0].get<double>() : -1, hi = pair ? (*l)[1].get<double>() : -1;
      if (!pair || !(lo >= 0 && lo <= hi && hi <= 60)) fr.Refuse("latency", "is not [min, max] seconds within 0..60");
      else fc.latency = static_cast<float>(lo), fc.latencyMax = static_cast<float>(hi);
    } else if (l) {
      float one = fc.latency;
      fr.Number("latency", one, 0, 60);
      if (one != fc.latency) fc.latency = one, fc.latencyMax = -1.0f;
    }
  }
  return true;
}
