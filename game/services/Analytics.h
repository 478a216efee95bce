#pragma once
// The static analytics facade. Every call is dropped (and counted) until GameService has
// started the services (ServicesInitialized); the once-per-install flags are neither read
// nor set meanwhile. Events go to the engine's analytics service of the world that runs the
// GameService.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/LocalAnalytics.h"

class Analytics {
 public:
  static constexpr std::string_view tap_to_play = "tap_to_play";
  static constexpr std::string_view first_use_joystik = "first_use_joystik";
  static constexpr std::string_view collect_coin_lvl_1 = "collect_coin_lvl_1";
  static constexpr std::string_view level_win = "level_win_";
  static constexpr std::string_view level_lose = "level_lose_";
  static constexpr std::string_view level_hider_win = "level_hider_win_";
  static constexpr std::string_view level_hider_lose = "level_hider_lose_";
  static constexpr std::string_view level_seeker_win = "level_seeker_win_";
  static constexpr std::string_view level_seeker_lose = "level_seeker_lose_";
  static constexpr std::string_view time_win_level_1 = "time_win_level_1";
  static constexpr std::string_view time_lose_level_1 = "time_lose_level_1";
  static constexpr std::string_view lvl_collect_key_the_first = "collect_key_first_lvl_";
  static constexpr std::string_view lvl_collect_key_the_second = "collect_key_second_lvl_";
  static constexpr std::string_view lvl_collect_rain_bow_the_first = "collect_rain_bow_first_lvl_";
  static constexpr std::string_view lvl_collect_rain_bow_the_second = "collect_rain_bow_second_lvl_";

  static bool ServicesInitialized();
  static void SetUserProperty(std::string_view key, std::string_view value);
  static void LogEventByName(std::string_view name);
  static void LogEventWatchVideo(std::string_view name);
  static void LogTapToPlay();
  static void LogEndGameWin(int lvl);
  static void LogEndGameLose(int lvl);
  static void LogFirstLogJoystick();
  static void LogCollectCoinLevel1(int value);
  static void LogTimeWinLevel1(int value);
  static void LogTimeLoseLevel1(int value);
  static void LogLevelCollectKeyTheFirst(int lvl);
  static void LogLevelCollectKeyTheSecond(int lvl);
  static void LogLevelCollectRainBowTheFirst(int lvl);
  static void LogLevelCollectRainBowTheSecond(int lvl);
  // The mediation adapter's attribution events ("event_interstitial_ad_impression",
  // "event_interstitial_ad_clicked", "event_video_reward_clicked"), each with its one entry.
  static void LogAttribution(std::string_view event);
  // An event that is not gated (ad revenue): it reaches the service whenever one exists.
  static void LogEventUngated(std::string_view name, std::vector<engine::AnalyticsParam> params);

  // "level_win_007" for 7, "level_win_1234" for 1234; a negative level (a damaged store) is 0.
  static std::string LevelEventName(std::string_view prefix, int lvl);
  static int droppedCount() { return dropped_; }

 private:
  static void LogEvent(std::string_view name, std::vector<engine::AnalyticsParam> params = {});
  // Sends `name` only while the flag `key` is 0 (and `after`, when given, is 1), then sets it.
  static void Once(std::string_view key, std::string_view after, const std::string& name);
  static inline int dropped_ = 0;
};
