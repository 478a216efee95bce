#pragma once
// Where the game's outside services are, read from files: assets/data/services.json (shipped,
// every address empty so the game works offline out of the box), then services.json in the
// data folder, then the file given with --services; each later file overrides the fields it
// names. A file over 64 KiB or nested deeper than 8 is refused whole; a field that does not fit
// is refused by file and name. An address must be a plain http or https address: a bad one
// leaves its service off, with that message.
//
// {"analytics": {"endpoint", "batchEvents" 1..1000, "batchBytes" 1 KiB..1 MiB,
//                "intervalSeconds" 1..3600, "enabled"},
//  "remoteConfig": {"url", "file"},
//  "promotion": {"server", "ownPackage", "installed": [package...]},
//  "revenueReport": {"server"}, "attribution": {"devKey", "appId"},
//  "store": {"marketPage": https page with "{id}"}, "notifications": {"enabled"}}
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/LocalAnalytics.h"

struct ServiceSettings {
  static constexpr size_t kMaxBytes = 64 * 1024;

  engine::AnalyticsConfig analytics;
  bool analyticsEnabled = true;
  std::string remoteConfigUrl;
  std::filesystem::path remoteConfigFile;
  std::string promotionServer;
  // Where the more-games panel keeps the last list a server sent; the lobby shows GAMES while it holds one.
  static constexpr const char* kPromoCacheKey = "TolvarPromoJsonCache";
  // The package the promotion server knows this game by, and which it never shows us.
  std::string promotionOwnPackage = "com.casual.vorpa.trampler";
  std::vector<std::string> installedPackages;
  std::string revenueServer;
  std::string attributionDevKey, attributionAppId;
  std::string marketPage;
  bool notifications = true;

  // Reads `text` over these settings; false when the text is refused whole.
  bool Parse(std::string_view text, std::string_view file, std::vector<std::string>& errors);
  // The shipped file, the data folder's and the command line's, in that order; absent ones
  // are skipped.
  static ServiceSettings Load(const std::vector<std::filesystem::path>& files, std::vector<std::string>& errors);
};
