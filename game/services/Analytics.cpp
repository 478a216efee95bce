/*
 * Forwards game events and user properties to the engine's analytics service, which is looked up
 * again on each call through the active GameService. The named Log methods build a name and its
 * parameters and end in LogEvent, which drops and counts the call until the services are
 * initialised. LogAttribution and LogEventUngated skip that gate and need just the service to
 * exist. Once adds a flag in the settings store, so a first-time event is not repeated after a
 * restart.
 */
#include "game/services/Analytics.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/platform/SettingsStore.h"
#include "game/services/GameService.h"

namespace {

engine::LocalAnalytics* Service() {
  GameService* gs = GameService::Active();
  return gs ? gs->engine().Service<engine::LocalAnalytics>() : nullptr;
}

engine::SettingsStore* Store() {
  GameService* gs = GameService::Active();
  return gs ? gs->engine().Service<engine::SettingsStore>() : nullptr;
}

}  // namespace

// Also false while no GameService is live, so the gated methods need no check of their own for
// that.
bool Analytics::ServicesInitialized() {
  GameService* gs = GameService::Active();
  return gs && gs->ServicesInitialized;
}

std::string Analytics::LevelEventName(std::string_view prefix, int lvl) { return fmt::format("{}{:03}", prefix, std::max(lvl, 0)); }

// A dropped event is counted and not kept for a later send.
void Analytics::LogEvent(std::string_view name, std::vector<engine::AnalyticsParam> params) {
  engine::LocalAnalytics* service = ServicesInitialized() ? Service() : nullptr;
  if (!service) {
    ++dropped_;
    return;
  }
  service->LogEvent(name, std::move(params));
}

void Analytics::LogEventUngated(std::string_view name, std::vector<engine::AnalyticsParam> params) {
  if (engine::LocalAnalytics* service = Service()) service->LogEvent(name, std::move(params));
  else ++dropped_;
}

void Analytics::LogAttribution(std::string_view event) {
  // The event name goes out unchanged; just the parameter key differs for two events.
  // "event_video_reward_clicked" is sent with clicked_video = "event_video_reward_clicked", while
  // an event not listed here is its own key.
  std::string key(event);
  if (event == "event_interstitial_ad_clicked") key = "interstitial_ad_clicked";
  else if (event == "event_video_reward_clicked") key = "clicked_video";
  if (engine::LocalAnalytics* service = Service()) service->LogEvent(event, {{key, std::string(event)}}, "attribution");
  else ++dropped_;
}

void Analytics::SetUserProperty(std::string_view key, std::string_view value) {
  engine::LocalAnalytics* service = ServicesInitialized() ? Service() : nullptr;
  if (!service) {
    ++dropped_;
    return;
  }
  service->SetUserProperty(key, value);
}

void Analytics::LogEventByName(std::string_view name) { LogEvent(name); }
void Analytics::LogEventWatchVideo(std::string_view name) { LogEvent("event_watch_video", {{"watch_video", std::string(name)}}); }
void Analytics::LogTapToPlay() { LogEvent(tap_to_play); }
void Analytics::LogEndGameWin(int lvl) { LogEvent(LevelEventName(level_win, lvl)); }
void Analytics::LogEndGameLose(int lvl) { LogEvent(LevelEventName(level_lose, lvl)); }
void Analytics::LogCollectCoinLevel1(int value) { LogEvent(collect_coin_lvl_1, {{"coin", int64_t{value}}}); }
void Analytics::LogTimeWinLevel1(int value) { LogEvent(time_win_level_1, {{"time", int64_t{value}}}); }
void Analytics::LogTimeLoseLevel1(int value) { LogEvent(time_lose_level_1, {{"time", int64_t{value}}}); }

// The gate comes before any flag is read, so a first that happens too early leaves its flag at 0
// and a later call can still send it.
void Analytics::Once(std::string_view key, std::string_view after, const std::string& name) {
  engine::SettingsStore* store = Store();
  if (!ServicesInitialized() || !store) {
    ++dropped_;
    return;
  }
  if (store->GetInt(key, 0) != 0) return;
  // The second key waits for the first: while the flag named by `after` is not 1, nothing is sent,
  // counted or set.
  if (!after.empty() && store->GetInt(after, 0) != 1) return;
  LogEvent(name);
  store->SetInt(key, 1);
}

void Analytics::LogFirstLogJoystick() { Once("first_use_joystik", "", std::string(first_use_joystik)); }
// The level is appended without padding, so level 7 gives "collect_key_first_lvl_7", unlike the
// three digits of LevelEventName.
void Analytics::LogLevelCollectKeyTheFirst(int lvl) {
  Once("collect_key_the_first", "", std::string(lvl_collect_key_the_first) + std::to_string(lvl));
}
void Analytics::LogLevelCollectKeyTheSecond(int lvl) {
  Once("collect_key_the_second", "collect_key_the_first", std::string(lvl_collect_key_the_second) + std::to_string(lvl));
}
// The rain-bow firsts share the key's flag, as the design has it (nothing calls them yet).
void Analytics::LogLevelCollectRainBowTheFirst(int lvl) {
  Once("collect_key_the_first", "", std::string(lvl_collect_rain_bow_the_first) + std::to_string(lvl));
}
void Analytics::LogLevelCollectRainBowTheSecond(int lvl) {
  Once("collect_rain_bow_the_second", "collect_key_the_first", std::string(lvl_collect_rain_bow_the_second) + std::to_string(lvl));
}
