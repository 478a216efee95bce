/*
 * Gives the game typed configuration values from two separate sources. Live values come from the
 * engine's service: RemoteConfigInit binds it, FetchData starts a fetch, FetchComplete activates
 * the result, and the plain getters read through Active. Cached values sit in a map filled from
 * the settings store or by OnLoadConfig, and their getters depend on neither the service nor
 * InitSuccess. All state is static, so it outlives a game world until Reset clears it.
 * RemoteConfigInit must run before FetchData, which otherwise finds no service and finishes at
 * once as failed.
 */
#include "game/services/TolvarRemoteConfig.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/JsonLimits.h"
#include "engine/platform/MainThreadPump.h"
#include "engine/platform/SettingsStore.h"
#include "engine/services/LocalRemoteConfig.h"
#include "game/kit/DateTime.h"
#include "game/services/GameService.h"

namespace {

// The engine's service of the world that initialised the configuration.
std::weak_ptr<engine::LocalRemoteConfig> backend;

// Narrows the view without copying, so the result is valid only as long as the caller's text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

}  // namespace

void TolvarRemoteConfig::Reset() {
  // Clearing this is what lets RemoteConfigInit run again for the next world.
  isInit = false;
  InitSuccess = false;
  cachedConfig.clear();
  backend.reset();
}

void TolvarRemoteConfig::DebugLog(std::string_view s) { engine::Log::Debug(s); }

void TolvarRemoteConfig::RemoteConfigInit(engine::Engine& e) {
  if (isInit) return;
  isInit = true;
  // Held weakly, so these statics do not keep a finished world's service alive; each use has to
  // lock it and handle null.
  backend = e.SharedService<engine::LocalRemoteConfig>();
  // Confirming the defaults answers on a later frame, as the service does.
  e.GetSystem<engine::MainThreadPump>().queue()->Post([] {
    InitSuccess = true;
    DebugLog("RemoteConfig configured and ready!");
  });
  if (auto* store = e.Service<engine::SettingsStore>()) {
    const std::string text = store->GetString(kCachedKey, "");
    std::string why;
    // Nothing stored is the normal first-run case, so it is not logged as an error.
    if (text.empty()) return;
    if (auto values = ParseCached(text, why))
      cachedConfig = std::move(*values);
    else
      engine::Log::Error(fmt::format("{} cannot be read: {}", kCachedKey, why));
  }
}

std::optional<std::map<std::string, std::string>> TolvarRemoteConfig::ParseCached(std::string_view text, std::string& why) {
  // Either this parse or the object check below fills the reason, which the caller logs.
  auto doc = engine::JsonLimits::Parse(text, &why, engine::LocalRemoteConfig::kMaxBytes, 8);
  if (!doc) return std::nullopt;
  if (!doc->is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  std::map<std::string, std::string> values;
  // For example {"a": "1", "b": 2} yields only a; a number is not turned into text.
  for (auto it = doc->begin(); it != doc->end(); ++it)
    if (it.value().is_string()) values[it.key()] = it.value().get<std::string>();
  return values;
}

void TolvarRemoteConfig::FetchData(engine::Engine&) {
  DebugLog("Fetching data...");
  auto config = backend.lock();
  if (!config) {
    // Completing by hand still marks the configuration as settled, so whatever waits on that flag
    // goes on.
    FetchComplete(false);
    return;
  }
  config->Fetch(kCacheExpirationSeconds, [](bool ok) { FetchComplete(ok); });
}

void TolvarRemoteConfig::FetchComplete(bool ok) {
  // Set before the early return below, so a vanished service cannot leave a waiter hanging. The ok
  // argument only picks the log line; the outcome is read from the service's own info.
  if (GameService* gs = GameService::Active()) gs->IsLoadRemoteConfigSucces = true;
  DebugLog(ok ? "Fetch completed successfully!" : "Fetch encountered an error.");
  auto config = backend.lock();
  if (!config) return;
  const engine::RemoteConfigInfo& info = config->info();
  switch (info.lastFetchStatus) {
    case engine::FetchStatus::Success: {
      config->Activate();
      // The service counts milliseconds and FromMicros takes microseconds: 1,500 ms becomes
      // 1,500,000.
      const auto when = DateTime::FromMicros(info.fetchTimeMs * 1000, DateTime::Kind::Utc).ToLocalTime();
      DebugLog(fmt::format("Remote data loaded and ready (last fetch time {}).", when.ToString()));
      break;
    }
    case engine::FetchStatus::Failure:
      if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled) {
        // Being throttled only logs the end time; unlike the other failures it does not activate
        // anything.
        const auto until = DateTime::FromMicros(info.throttledEndTimeMs * 1000, DateTime::Kind::Utc).ToLocalTime();
        DebugLog("Fetch throttled until " + until.ToString());
      } else {
        DebugLog("Fetch failed for unknown reason");
        // What the last good copy held still serves.
        config->Activate();
      }
      break;
    case engine::FetchStatus::Pending: DebugLog("Latest Fetch call still pending."); break;
  }
}

std::optional<std::string> TolvarRemoteConfig::Active(const std::string& key) {
  if (!InitSuccess) return std::nullopt;
  // A service that has gone reads the same as an absent key, so getters fall back to the caller's
  // default.
  auto config = backend.lock();
  return config ? config->Value(key) : std::nullopt;
}

std::optional<int> TolvarRemoteConfig::ParseInt(std::string_view text) {
  text = Trim(text);
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The end check refuses leftovers such as "12abc", and the error code refuses a number too large
  // for int, such as "3000000000". Nothing is clamped.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

std::optional<float> TolvarRemoteConfig::ParseFloat(std::string_view text) {
  text = Trim(text);
  float v = 0;
#ifdef __EMSCRIPTEN__
  // libc++ 13 has no from_chars for floats; musl's strtof reads the same decimal forms in its
  // only locale once the signs and hex forms from_chars refuses are refused here.
  if (text.empty() || text.front() == '+' || text.find_first_of("xX") != std::string_view::npos) return std::nullopt;
  // strtof needs a terminated string, which a view does not promise, hence the copy.
  const std::string s(text);
  char* endp = nullptr;
  v = std::strtof(s.c_str(), &endp);
  if (endp != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
#else
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars accepts "inf" and "nan" as valid floats, so the finite check has to refuse them.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(v)) return std::nullopt;
#endif
  return v;
}

std::optional<bool> TolvarRemoteConfig::ParseBool(std::string_view text) {
  std::string s(Trim(text));
  // Taking unsigned char matters: tolower is undefined for negative values, which bytes above 127
  // can be as plain char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* t : {"1", "true", "t", "yes", "y", "on"})
    if (s == t) return true;
  for (const char* f : {"0", "false", "f", "no", "n", "off", ""})
    if (s == f) return false;
  return std::nullopt;
}

std::string TolvarRemoteConfig::GetStringConfig(const std::string& key, const std::string& defaultValue) {
  // Text is returned untrimmed, and a present but empty value is returned as empty, not replaced
  // by the default.
  return Active(key).value_or(defaultValue);
}
bool TolvarRemoteConfig::GetBoolConfig(const std::string& key, bool defaultValue) {
  auto v = Active(key);
  // The default covers two cases here: no value, and a value that reads as neither true nor false.
  return v ? ParseBool(*v).value_or(defaultValue) : defaultValue;
}
int TolvarRemoteConfig::GetIntConfig(const std::string& key, int defaultValue) {
  auto v = Active(key);
  return v ? ParseInt(*v).value_or(defaultValue) : defaultValue;
}
float TolvarRemoteConfig::GetFloatConfig(const std::string& key, float defaultValue) {
  auto v = Active(key);
  return v ? ParseFloat(*v).value_or(defaultValue) : defaultValue;
}

std::string TolvarRemoteConfig::CachedStringConfig(const std::string& key, const std::string& defaultValue) {
  auto it = cachedConfig.find(key);
  return it == cachedConfig.end() ? defaultValue : it->second;
}
int TolvarRemoteConfig::CachedIntConfig(const std::string& key, int defaultValue) {
  auto it = cachedConfig.find(key);
  return it == cachedConfig.end() ? defaultValue : ParseInt(it->second).value_or(defaultValue);
}
float TolvarRemoteConfig::CachedFloatConfig(const std::string& key, float defaultValue) {
  auto it = cachedConfig.find(key);
  return it == cachedConfig.end() ? defaultValue : ParseFloat(it->second).value_or(defaultValue);
}
bool TolvarRemoteConfig::CachedBoolConfig(const std::string& key, bool defaultValue) {
  auto it = cachedConfig.find(key);
  if (it == cachedConfig.end()) return defaultValue;
  // Goes through ParseInt, not ParseBool, so "true" or "yes" gives the default, while "2" gives
  // false.
  auto n = ParseInt(it->second);
  return n ? *n == 1 : defaultValue;
}

void TolvarRemoteConfig::OnLoadConfig(const std::map<std::string, std::string>* data) {
  if (!data) return;
  // Replaces the map in memory only; the stored text is not rewritten, so the next initialisation
  // reads the old one.
  cachedConfig = *data;
  nlohmann::json j = cachedConfig;
  // The replace handler matters: by default dump throws on text that is not valid UTF-8.
  DebugLog("JsonUtilityOnLoadConfig" + j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
