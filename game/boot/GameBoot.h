#pragma once
// Puts the game into an engine: the settings store in the data folder, the reachability
// service, the outside services (HTTP, analytics, remote configuration, URL opener, package
// list, data-folder files, from the service settings), the local ad network with the account of assets/data/ads.json, the string
// tables of assets/lang and the language, the resource
// templates, the build list (main scene 0, then bonus, tutorial and normal levels from the
// level folder) and the main scene. The same call serves the window, headless runs and tests.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include <optional>

#include "engine/services/LocalAdNetwork.h"

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

struct GameBootOptions {
  // The user's per-app save folder is named after these.
  static constexpr std::string_view kOrganisation = "TolvarTeam";
  static constexpr std::string_view kApplication = "HordeDash";

  // The environment variable that names the asset folder when no option does.
  static constexpr const char* kAssetsVariable = "HORDEDASH_ASSETS";

  std::filesystem::path dataDir;    // empty: the user's per-app folder
  std::filesystem::path assetsDir;  // empty: AssetsDir()
  std::filesystem::path levelsDir;  // empty: <assets>/levels
  bool useMemoryStore = false;      // tests that need no disk
  bool offline = false;             // the reachability service starts switched off
  // The local ad network: the program's runs have it; tests and the level tools, which replay
  // levels, leave it out unless they ask. Its draws are its own stream, seeded from adsSeed.
  bool ads = false;
  uint64_t adsSeed = 1;
  std::filesystem::path adsConfig;                         // its configuration; empty: <data folder>/ad_network.json when present
  std::optional<engine::LocalAdNetworkConfig> adsNetwork;  // instead of any file (tools, tests)
  // Over the shipped assets/data/services.json and <data folder>/services.json (--services).
  std::filesystem::path servicesFile;
  // Addresses are opened with the system (the window build); otherwise only recorded.
  bool openUrls = false;
  // --lang: this run's language over the one chosen in the settings (not stored); empty: the
  // stored choice, "system" by default (the locale, from the engine's LocaleSource when one is
  // provided, else the system's).
  std::string language;
};

class GameBoot {
 public:
  // False (with the reasons logged) when a level file is malformed or the main scene could
  // not be built; the level files are checked before the game switches the log off.
  static bool Start(engine::Engine& e, const GameBootOptions& options);
  // Before the engine goes: lets the analytics service send what waits (at most 2 s).
  static void Stop(engine::Engine& e);
  // The event queue's file in a data folder.
  static std::filesystem::path EventsPath(const std::filesystem::path& dataFolder) { return dataFolder / "analytics.db"; }
  // The asset folder: $HORDEDASH_ASSETS, else "assets" beside the executable (the build
  // tree), else "../share/hordedash/assets" (an installed program). Empty when none exists.
  // `explicitDir`, when given, is used instead (an error when it is not a folder).
  static std::filesystem::path AssetsDir(const std::filesystem::path& explicitDir = {}, std::string* error = nullptr);
  static std::filesystem::path DefaultLevelsDir();
  // Writes a save that stands at normal level `level`, the tutorial behind it: for tools,
  // benchmarks and tests that start a game at a given level.
  static void SaveAtNormalLevel(engine::SettingsStore& store, int level);
  // The game's state as JSON fields for --status: state, CurrentGameState, levelLoading, record,
  // displayLevel, loadedScenes, coins, keys.
  static void StatusFields(engine::Engine& e, nlohmann::json& out);
};
