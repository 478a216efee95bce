/*
 * Builds the service settings by laying JSON files over built-in defaults. Load passes one object
 * through Parse for each file it can read, so the order of the list decides which value wins.
 * Parse takes each section on its own, and messages collect in the caller's error list instead of
 * stopping the load.
 */
#include "game/services/ServiceSettings.h"

#include <fmt/format.h>

#include "engine/platform/HttpUrl.h"
#include "engine/platform/JsonLimits.h"
#include "game/data/JsonFields.h"
#include "game/services/PackageUtils.h"

namespace {

using nlohmann::json;

// Empty passes, because it is how a service is left unset. The parsed parts are dropped; only the
// verdict counts.
bool Address(const std::string& s) {
  engine::HttpUrl u;
  std::string why;
  return s.empty() || engine::HttpUrl::Parse(s, u, why);
}
bool Package(const std::string& s) { return PackageUtils::ValidName(s); }
// Without the {id} placeholder a page could not be pointed at a particular package, so a plain
// address is refused here.
bool StorePage(const std::string& s) { return s.empty() || (Address(s) && s.find("{id}") != std::string::npos); }

constexpr const char* kNotAddress = "is not an http or https address; that service stays off";

}  // namespace

bool ServiceSettings::Parse(std::string_view text, std::string_view file, std::vector<std::string>& errors) {
  auto doc = JsonFields::Document(text, file, errors, kMaxBytes, 8);
  if (!doc) return false;
  JsonFields top(*doc, "", file, errors);
  // An absent section and one of the wrong type both give null and are skipped, but only the wrong
  // type is reported.
  auto section = [&](const char* name) -> const json* {
    const json* s = top.Find(name);
    if (s && !s->is_object()) {
      top.Refuse(name, "is not an object");
      return nullptr;
    }
    return s;
  };
  if (const json* s = section("analytics")) {
    JsonFields f(*s, "analytics", file, errors);
    f.Text("endpoint", analytics.endpoint, Address, kNotAddress, 2048);
    // The reader works on int, so the sizes pass through copies. They start from the current
    // values, so a field the reader leaves alone is written back unchanged.
    int events = static_cast<int>(analytics.batchEvents), bytes = static_cast<int>(analytics.batchBytes);
    f.Whole("batchEvents", events, 1, 1000);
    f.Whole("batchBytes", bytes, 1024, 1 << 20);
    analytics.batchEvents = static_cast<size_t>(events);
    analytics.batchBytes = static_cast<size_t>(bytes);
    f.Number("intervalSeconds", analytics.intervalSeconds, 1, 3600);
    f.Flag("enabled", analyticsEnabled);
  }
  if (const json* s = section("remoteConfig")) {
    JsonFields f(*s, "remoteConfig", file, errors);
    f.Text("url", remoteConfigUrl, Address, kNotAddress, 2048);
    std::string path = remoteConfigFile.string();
    f.Text("file", path, nullptr, nullptr, 4096);
    remoteConfigFile = path;
  }
  if (const json* s = section("promotion")) {
    JsonFields f(*s, "promotion", file, errors);
    f.Text("server", promotionServer, Address, kNotAddress, 2048);
    f.Text("ownPackage", promotionOwnPackage, Package, "is not a package name");
    f.TextList("installed", installedPackages, Package, "is not a list of package names");
  }
  if (const json* s = section("revenueReport")) {
    JsonFields f(*s, "revenueReport", file, errors);
    f.Text("server", revenueServer, Address, kNotAddress, 2048);
  }
  if (const json* s = section("attribution")) {
    JsonFields f(*s, "attribution", file, errors);
    f.Text("devKey", attributionDevKey);
    f.Text("appId", attributionAppId);
  }
  if (const json* s = section("store")) {
    JsonFields f(*s, "store", file, errors);
    f.Text("marketPage", marketPage, StorePage, "is not an http or https page with {id}; store links stay closed", 2048);
  }
  if (const json* s = section("notifications")) {
    JsonFields f(*s, "notifications", file, errors);
    f.Flag("enabled", notifications);
  }
  // True even when single sections or fields were refused; false means the document gave nothing
  // at all.
  return true;
}

ServiceSettings ServiceSettings::Load(const std::vector<std::filesystem::path>& files, std::vector<std::string>& errors) {
  ServiceSettings s;
  for (const auto& path : files) {
    std::error_code ec;
    // The error-code form of exists does not throw; a path that cannot be examined counts as
    // absent.
    if (path.empty() || !std::filesystem::exists(path, ec)) continue;
    std::string text, why;
    if (!engine::JsonLimits::ReadFile(path, kMaxBytes, text, why)) {
      errors.push_back(why + "; not used");
      continue;
    }
    // The result can be ignored: a refused text returns before any field is touched, so the
    // earlier layers stand.
    s.Parse(text, path.string(), errors);
  }
  return s;
}
