#pragma once
// The game's reading of the remote configuration (the engine's LocalRemoteConfig). Until the
// defaults are confirmed (InitSuccess) every getter answers the caller's default; an absent
// key or a value that does not read as the type does too.
//
// Numbers are read without the device's locale: the whole text, ASCII spaces around allowed,
// "12" and "1.5" but never "1,5" or "12.0" for an int; NaN and infinities are refused. A flag
// is true for 1/true/t/yes/y/on and false for 0/false/f/no/n/off/"" (any case).
//
// The cached getters read "CONFIG_CACHED" from the store, parsed once at RemoteConfigInit
// (capped, without exceptions; a member that is not a text is skipped).
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

class TolvarRemoteConfig {
 public:
  static constexpr const char* kCachedKey = "CONFIG_CACHED";
  static constexpr double kCacheExpirationSeconds = 3 * 3600;

  static inline bool isInit = false;
  static inline bool InitSuccess = false;
  static inline std::map<std::string, std::string> cachedConfig;

  // Once per run: confirms the (empty) defaults, then logs "RemoteConfig configured and ready!".
  static void RemoteConfigInit(engine::Engine& e);
  static void FetchData(engine::Engine& e);
  static void FetchComplete(bool ok);
  // A new game world starts with nothing initialised.
  static void Reset();

  static std::string GetStringConfig(const std::string& key, const std::string& defaultValue);
  static bool GetBoolConfig(const std::string& key, bool defaultValue);
  static int GetIntConfig(const std::string& key, int defaultValue);
  static float GetFloatConfig(const std::string& key, float defaultValue);

  static std::string CachedStringConfig(const std::string& key, const std::string& defaultValue);
  static int CachedIntConfig(const std::string& key, int defaultValue);
  static float CachedFloatConfig(const std::string& key, float defaultValue);
  // True only for a text that reads as the integer 1; other integers are false.
  static bool CachedBoolConfig(const std::string& key, bool defaultValue);

  // Replaces the cached set (none: no change) and logs it.
  static void OnLoadConfig(const std::map<std::string, std::string>* data);
  static void DebugLog(std::string_view s);

  // The stored "CONFIG_CACHED" text as values: its text members (others skipped); none with
  // the reason when it is not a capped JSON object.
  static std::optional<std::map<std::string, std::string>> ParseCached(std::string_view text, std::string& why);
  static std::optional<int> ParseInt(std::string_view text);
  static std::optional<float> ParseFloat(std::string_view text);
  static std::optional<bool> ParseBool(std::string_view text);

 private:
  static std::optional<std::string> Active(const std::string& key);
};
