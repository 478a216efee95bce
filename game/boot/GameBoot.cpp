/*
 * Brings the game up in a set order: reachability, settings store, templates, asset folder,
 * outside services, ads, strings and language, then the build list and the main scene. Later steps
 * read what earlier ones provided: services and ads use the reachability service and the data
 * folder, and the language comes from the store. A caller may provide its own store or network
 * first, and Start then keeps it. Problems in optional files are logged and start-up goes on,
 * while a refused save folder or a failed main scene ends it with false.
 */
#include "game/boot/GameBoot.h"

#include <fmt/format.h>

#include <cmath>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/lang/Strings.h"
#include "engine/platform/AssetFolder.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/JsonLimits.h"
#include "engine/platform/MainThreadPump.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Network.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/PackageManager.h"
#include "engine/platform/Review.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "engine/platform/SystemLocale.h"
#include "engine/platform/UrlOpener.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/text/FontLibrary.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdSettings.h"
#include "game/boot/MainScene.h"
#include "game/control/GameFSM.h"
#include "game/control/GameManager.h"
#include "game/control/LoadingStartManager.h"
#include "game/data/DataLevel.h"
#include "game/data/GameAssets.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/kit/DateTime.h"
#include "game/kit/Helper.h"
#include "game/level/LevelLoader.h"
#include "game/prefabs/GameTemplates.h"
#include "game/screens/GameLanguage.h"
#include "game/services/ServiceSettings.h"
#include "game/services/TolvarConfig.h"

std::filesystem::path GameBoot::AssetsDir(const std::filesystem::path& explicitDir, std::string* error) {
  return engine::AssetFolder::Resolve(explicitDir, GameBootOptions::kAssetsVariable, {"assets", "../share/hordedash/assets"}, error);
}

// An empty root is returned as it is; joining it would give the relative path "levels", which
// could match a folder in the working directory.
std::filesystem::path GameBoot::DefaultLevelsDir() {
  std::filesystem::path root = AssetsDir();
  return root.empty() ? root : root / "levels";
}

namespace {

// The ad network with its account, from the shipped account file and the optional network file.
void ProvideAds(engine::Engine& e, const GameBootOptions& options, const std::filesystem::path& assets, const std::filesystem::path& dataFolder) {
  std::vector<std::string> errors;
  auto units = std::make_shared<AdUnits>();
  AdSettings::LoadAccount(assets / "data" / "ads.json", *units, errors);
  std::string text, why;
  // A configuration given in the options wins over both files: the file is then not read at all.
  // Otherwise the realistic defaults are the base that ParseNetwork is given to work on.
  engine::LocalAdNetworkConfig config = options.adsNetwork.value_or(engine::LocalAdNetworkConfig::Realistic());
  std::filesystem::path file = options.adsConfig;
  // The data folder's file is looked for only when no file was named, and its absence is no error.
  // A named file that cannot be read is logged, and the network then runs on the defaults.
  if (file.empty() && !dataFolder.empty() && std::filesystem::exists(dataFolder / "ad_network.json")) file = dataFolder / "ad_network.json";
  if (!file.empty() && !options.adsNetwork) {
    if (engine::JsonLimits::ReadFile(file, AdSettings::kMaxBytes, text, why))
      AdSettings::ParseNetwork(text, file.string(), config, errors);
    else
      errors.push_back(why);
  }
  for (const std::string& m : errors) engine::Log::Error(m);
  // A stream apart from the game's, so ads never change a level's replay.
  config.seed = options.adsSeed * 0x9E3779B97F4A7C15ull + 0xAD5;
  // The network is handed the reachability service here, so that service has to be provided before
  // this function runs.
  e.Provide<engine::LocalAdNetwork>(std::make_shared<engine::LocalAdNetwork>(config, e.Service<engine::Network>()));
  e.Provide<AdUnits>(std::move(units));
}

// Everything that goes out, from the service settings. Without a data folder (tests on a
// memory store) the event queue lives in memory and the remote configuration keeps no copy.
void ProvideServices(engine::Engine& e, const GameBootOptions& options, const std::filesystem::path& assets,
                     const std::filesystem::path& dataFolder) {
  std::vector<std::string> errors;
  std::vector<std::filesystem::path> files;
  // The order of the list is the order of precedence, from the shipped file to the one named on
  // the command line. The first two are optional and are added without a check; a named file that
  // does not exist is reported, since someone asked for it.
  if (!assets.empty()) files.push_back(assets / "data" / "services.json");
  if (!dataFolder.empty()) files.push_back(dataFolder / "services.json");
  if (!options.servicesFile.empty()) {
    std::error_code ec;
    if (!std::filesystem::exists(options.servicesFile, ec)) errors.push_back(options.servicesFile.string() + ": cannot be opened");
    files.push_back(options.servicesFile);
  }
  auto settings = std::make_shared<ServiceSettings>(ServiceSettings::Load(files, errors));
  for (const std::string& m : errors) engine::Log::Error(m);
  // One main-thread queue is shared by the HTTP client, the review service and the remote
  // configuration.
  auto queue = e.GetSystem<engine::MainThreadPump>().queue();
  auto http = engine::MakePlatformHttpClient(queue, e.SharedService<engine::Network>());
  e.Provide<engine::HttpClient>(http);
  std::shared_ptr<engine::UrlOpener> opener;
  if (options.openUrls)
    opener = std::make_shared<engine::SystemUrlOpener>();
  else
    opener = std::make_shared<engine::RecordingUrlOpener>();
  // Set while the opener is still held here, because the pointer is moved into the engine below.
  // The review service takes its own share of the opener first; after the move there would be
  // nothing left to give it.
  opener->marketPage = settings->marketPage;
  e.Provide<engine::Review>(std::make_shared<engine::Review>(queue, opener, std::string(TolvarConfig::OPEN_LINK_RATE)));
  e.Provide<engine::UrlOpener>(std::move(opener));
  e.Provide<engine::PackageManager>(std::make_shared<engine::PackageManager>(settings->installedPackages));
  if (!dataFolder.empty()) e.Provide<engine::Files>(std::make_shared<engine::Files>(dataFolder));
  engine::AnalyticsConfig analyticsConfig = settings->analytics;
  analyticsConfig.appVersion = std::string(TolvarConfig::kVersionText);
  // Without a data folder the path is SQLite's name for a database in memory, so the queued events
  // end with the process.
  auto analytics = std::make_shared<engine::LocalAnalytics>(dataFolder.empty() ? std::filesystem::path(":memory:") : GameBoot::EventsPath(dataFolder),
                                                            analyticsConfig, http);
  // The player-independent switch from the settings is applied before the service is handed to the
  // engine, so nobody can reach it in the wrong state.
  analytics->SetCollectionEnabled(settings->analyticsEnabled);
  e.Provide<engine::LocalAnalytics>(std::move(analytics));
  auto clock = [] { return DateTime::ClockNowMs(); };
  e.Provide<engine::LocalRemoteConfig>(std::make_shared<engine::LocalRemoteConfig>(
      settings->remoteConfigUrl, settings->remoteConfigFile, dataFolder.empty() ? std::filesystem::path() : dataFolder / "remote_config.json", http,
      queue, clock));
  // With notifications switched off the service is not provided at all, so users of it must expect
  // null; StatusFields then leaves its field out.
  if (settings->notifications)
    e.Provide<engine::Notifications>(
        std::make_shared<engine::Notifications>(dataFolder.empty() ? std::filesystem::path() : dataFolder / "notifications.json", clock));
  // Moved last, because the lines above still read the settings.
  e.Provide<ServiceSettings>(std::move(settings));
}

}  // namespace

// Does nothing when no analytics service was provided, for example when Start failed early.
void GameBoot::Stop(engine::Engine& e) {
  if (auto* analytics = e.Service<engine::LocalAnalytics>()) analytics->Flush(2.0, *e.GetSystem<engine::MainThreadPump>().queue());
}

bool GameBoot::Start(engine::Engine& e, const GameBootOptions& options) {
  if (!e.Service<engine::Network>()) {
    auto network = std::make_shared<engine::Network>();
    network->SetOffline(options.offline);
    e.Provide<engine::Network>(std::move(network));
  }
  // Stays empty with a memory store and also when the caller provided a store beforehand.
  // ProvideServices and ProvideAds take empty to mean that nothing is read from or kept in a data
  // folder.
  std::filesystem::path dataFolder;
  if (!e.Service<engine::SettingsStore>()) {
    if (options.useMemoryStore) {
      e.Provide<engine::SettingsStore>(std::make_shared<engine::MemorySettingsStore>());
    } else {
      auto folder = engine::DataFolder::Resolve(options.dataDir, GameBootOptions::kOrganisation, GameBootOptions::kApplication);
      dataFolder = folder;
      // Two games on one save would each overwrite the other's coins.
      std::string why;
      engine::DataFolderLock::Refusal refusal = engine::DataFolderLock::Refusal::None;
      // The lock is taken before the SQLite store is created on the folder, and a refusal ends the
      // start with no store provided.
      std::shared_ptr<engine::DataFolderLock> lock = engine::DataFolderLock::Acquire(folder, &why, &refusal);
      if (!lock) {
        // Only a folder held by another game gets the advice to close it; for other refusals the
        // reason alone is logged.
        const bool inUse = refusal == engine::DataFolderLock::Refusal::InUse;
        engine::Log::Error("The save folder cannot be used: " + why + (inUse ? "; close the other game first" : ""));
        return false;
      }
      // A folder we may not write still plays; the store says once that nothing is saved.
      if (lock->onFolder()) engine::Log::Warning("The save folder cannot be written (" + lock->noLockFile() + "); playing without saving");
      // The engine owns the lock from here on, so it is held beyond this function; as a local it
      // would be released when Start returns.
      e.Provide<engine::DataFolderLock>(std::move(lock));
      e.Provide<engine::SettingsStore>(std::make_shared<engine::SqliteSettingsStore>(engine::DataFolder::SettingsPath(folder)));
    }
  }
  GameTemplates::Register(e);

  std::string why;
  std::filesystem::path assets = AssetsDir(options.assetsDir, &why);
  // Missing assets are fatal only when no level folder was named either. With one, the game starts
  // without the fonts, string tables and GameAssets, and each later use of the assets checks for
  // an empty path.
  if (assets.empty() && options.levelsDir.empty()) {
    engine::Log::Error("The game's files cannot be found: " + why + "; name the folder with --assets DIR or HORDEDASH_ASSETS");
    return false;
  }
  if (!assets.empty()) {
    // Put at the front, so that the game's own fonts come before the paths already listed.
    auto& paths = e.GetSystem<engine::FontLibrary>().searchPaths;
    paths.insert(paths.begin(), (assets / "fonts").string());
  }
  // Analytics stands for the whole group: a caller that provides its own gets none of the services
  // of ProvideServices and has to provide the others it needs.
  if (!e.Service<engine::LocalAnalytics>()) ProvideServices(e, options, assets, dataFolder);
  if (options.ads && !e.Service<engine::LocalAdNetwork>()) ProvideAds(e, options, assets, dataFolder);
  if (!assets.empty() && !e.Service<GameAssets>()) e.Provide<GameAssets>(std::make_shared<GameAssets>(GameAssets{assets}));
  if (!assets.empty()) {
    std::vector<std::string> errors;
    // String table errors are logged but do not stop the start.
    if (!e.GetSystem<engine::Strings>().LoadFolder(assets / "lang", &errors)) errors.push_back((assets / "lang").string() + ": no string table");
    for (const std::string& m : errors) engine::Log::Error(m);
  }
  if (!e.Service<engine::LocaleSource>()) e.Provide<engine::LocaleSource>(std::make_shared<engine::SystemLocale>());
  {
    // A language from the options is used for this run and is not written to the store. The locale
    // source is provided just above, so that resolving the "system" choice can find it.
    const engine::SettingsStore* store = e.Service<engine::SettingsStore>();
    const std::string stored = store ? store->GetString(Helper::LanguageSetting, GameLanguage::kSystem) : GameLanguage::kSystem;
    e.GetSystem<engine::Strings>().SetLanguage(GameLanguage::Resolve(e, options.language.empty() ? stored : options.language));
  }
  std::filesystem::path dir = options.levelsDir.empty() ? assets / "levels" : options.levelsDir;
  LevelLoader::Listing levels = LevelLoader::List(dir);
  bool ok = true;
  std::vector<engine::SceneDefinition> list;
  // The main scene must stay first, because LoadScene(0) below starts it.
  list.push_back({"Main", [](engine::Engine& en, engine::Scene&) { return MainScene::Build(en); }});
  // The slots come from the files found, so a kind with no file shifts nothing.
  const LevelSlots slots = LevelSlots::FromCounts(static_cast<int>(levels.bonus.size()), static_cast<int>(levels.tutorial.size()));
  if (levels.bonus.empty())
    engine::Log::Warning(fmt::format("{}: no bonus level (bonus_*.json); bonus records go on to normal levels", dir.string()));
  if (levels.tutorial.empty()) engine::Log::Warning(fmt::format("{}: no tutorial (tutorial_*.json); a new player starts at level 1", dir.string()));
  // The group order fixes the build indices. With 2 bonus files and 1 tutorial, main is 0, the
  // bonus levels are 1 and 2, the tutorial is 3 and the normal levels start at 4. The slots are
  // counted from the same listing, so this order and LevelSlots have to change together.
  for (const auto* group : {&levels.bonus, &levels.tutorial, &levels.normal})
    for (const auto& file : *group) {
      // A refused file keeps its place in the build list: its scene refuses to build and
      // the game falls back as for a missing scene, instead of not starting at all.
      std::string error;
      if (!LevelFile::Load(file.string(), &error)) engine::Log::Error(error);
      list.push_back(LevelLoader::Scene(file));
    }
  // Missing bonus or tutorial levels only warn, but without a normal level there is nothing to go
  // on to. The check comes after the loop, so errors in the other level files are logged first.
  if (levels.normal.empty()) {
    engine::Log::Error(fmt::format("{}: no normal level (level_*.json)", dir.string()));
    ok = false;
  }
  if (!ok) return false;
  e.scenes().SetBuildList(std::move(list));
  if (!e.scenes().LoadScene(0)) {
    engine::Log::Error("The main scene could not be built");
    return false;
  }
  GameManager* gm = GameManager::Instance();
  // The instance is shared by the whole process, so it may belong to another engine; a manager
  // that is not this engine's counts as none.
  if (!gm || &gm->engine() != &e || !gm->GetDataLevel()) {
    engine::Log::Error("The main scene has no working GameManager (it needs a PlayerDataManager)");
    return false;
  }
  // Possible only now, since the manager has to exist before it can take the slots.
  gm->SetLevelSlots(slots);
  return true;
}

// Call it before Start, so that the game finds the record when it loads. Level 7, for example, is
// written as level 7, display level 7 and highest level reached 7; the three are kept equal.
void GameBoot::SaveAtNormalLevel(engine::SettingsStore& store, int level) {
  DataLevel record;
  record.levelType = LevelType::NormalLevel;
  record.level = level;
  record.displayLevel = level;
  store.SetString(Helper::DataLevel, record.ToJson());
  store.SetInt(Helper::DataMaxLevelReached, level);
}

// Fields are added to what `out` already holds. Without a manager of this engine only "state" is
// written, as NONE, and a reader must expect the other fields to be missing; the ads, analytics
// and similar blocks appear only when their service exists.
void GameBoot::StatusFields(engine::Engine& e, nlohmann::json& out) {
  GameManager* gm = GameManager::Instance();
  if (!gm || &gm->engine() != &e) {
    out["state"] = "NONE";
    return;
  }
  GameFSM* fsm = gm->GameStateController();
  // A negative state means that the machine has none yet and is reported as NONE; it must not
  // reach the cast below. "CurrentGameState" comes from the machine's own field and is reported
  // apart from this one.
  int machine = fsm ? fsm->GetCurrentState() : -1;
  out["state"] = machine < 0 ? std::string("NONE") : EnumName(static_cast<GameState>(machine));
  out["CurrentGameState"] = fsm ? EnumName(fsm->CurrentGameState) : std::string("NONE");
  out["levelLoading"] = gm->IsLevelLoading();
  // Whether the run stands still under a panel (the pause panel, the settings).
  out["runHeld"] = gm->runPause().held();
  const auto* splash = e.FindObjectOfType<LoadingStartManager>();
  out["splash"] = splash && splash->splashShown();
  if (DataLevel* r = gm->GetDataLevel()) {
    // Parsed again so that the record is nested as an object and not as a quoted string.
    out["record"] = nlohmann::json::parse(r->ToJson());
    out["displayLevel"] = r->displayLevel;
  }
  nlohmann::json scenes = nlohmann::json::array();
  // Scenes are reported by build index: with 2 bonus levels and 1 tutorial, the first normal level
  // over the main scene shows as 0 and 4.
  for (int i = 0; i < e.scenes().sceneCount(); ++i) scenes.push_back(e.scenes().GetSceneAt(i)->buildIndex());
  out["loadedScenes"] = scenes;
  if (Profile* p = gm->GetProfile()) {
    out["coins"] = p->GetGold();
    out["keys"] = p->GetKey();
  }
  // What the player owns, by kind: ids within each kind's icon list.
  if (PlayerDataManager* data = gm->GetPlayerDataManager(); data && data->DataTexture) {
    nlohmann::json owned;
    const std::pair<const char*, TypeEquipment> kinds[] = {{"HAT", TypeEquipment::HAT}, {"SKIN", TypeEquipment::SKIN}, {"PET", TypeEquipment::PET}};
    // The sizes match `kinds` by position, so both arrays have to keep the same order and the loop
    // bound has to follow their length.
    const size_t sizes[] = {data->DataTexture->ListIconHats.size(), data->DataTexture->ListIconSkins.size(), data->DataTexture->ListIconPets.size()};
    for (size_t k = 0; k < 3; ++k) {
      nlohmann::json ids = nlohmann::json::array();
      for (size_t id = 0; id < sizes[k]; ++id)
        if (data->GetUnlockSkin(kinds[k].second, static_cast<int>(id))) ids.push_back(id);
      owned[kinds[k].first] = ids;
    }
    out["owned"] = owned;
  }
  if (const engine::LocalAdNetwork* net = e.Service<engine::LocalAdNetwork>()) {
    nlohmann::json ads;
    ads["interstitial"] = net->shown(engine::AdFormatKind::Interstitial);
    ads["rewarded"] = net->shown(engine::AdFormatKind::Rewarded);
    ads["appOpen"] = net->shown(engine::AdFormatKind::AppOpen);
    ads["banner"] = net->shown(engine::AdFormatKind::Banner);
    // Rounded to six decimals to keep floating-point tails out of the output: 0.01234567 becomes
    // 12346 / 1e6 = 0.012346.
    if (AdManager* facade = AdManager::Instance()) ads["revenue"] = std::round(facade->revenue() * 1e6) / 1e6;
    out["ads"] = ads;
  }
  if (auto* analytics = e.Service<engine::LocalAnalytics>()) {
    nlohmann::json a;
    a["started"] = analytics->started();
    a["queued"] = analytics->queued();
    a["delivered"] = analytics->delivered();
    a["dropped"] = analytics->dropped();
    a["deadLetters"] = analytics->deadLetters();
    a["lastError"] = analytics->lastError();
    out["analytics"] = a;
  }
  if (auto* config = e.Service<engine::LocalRemoteConfig>()) {
    // Indexed by the numeric value of the fetch status, so the names must follow the enum's order
    // and cover all its values.
    static const char* kStatus[] = {"success", "failure", "pending"};
    out["remoteConfig"] = kStatus[static_cast<int>(config->info().lastFetchStatus)];
  }
  if (auto* notifications = e.Service<engine::Notifications>()) out["notifications"] = notifications->scheduled().size();
  auto* store = e.Service<engine::SettingsStore>();
  // Both save fields are written even without a store, so a missing store shows as a problem and
  // not as an absent field.
  out["saveProblem"] = store ? std::string(store->saveProblem()) : std::string("no settings store");
  out["saveNotices"] = store ? nlohmann::json(store->saveNotices()) : nlohmann::json::array();
}
