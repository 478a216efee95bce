#pragma once
// The static analytics facade. Every call is dropped until the analytics service has been
// started (ServicesInitialized); the game service that starts it is not part of this build
// yet, so events are dropped and counted.
#include <string>
#include <string_view>

class Analytics {
 public:
  static constexpr std::string_view tap_to_play = "tap_to_play";
  static constexpr std::string_view level_win = "level_win_";
  static constexpr std::string_view level_lose = "level_lose_";

  static bool ServicesInitialized() { return false; }
  static void LogTapToPlay();
  static void LogEndGameWin(int lvl);
  static void LogEndGameLose(int lvl);
  // "level_win_007" for 7; at least three digits.
  static std::string LevelEventName(std::string_view prefix, int lvl);
  static int droppedCount() { return dropped_; }
  static void LogEventByName(std::string_view name) { LogEvent(name); }

 private:
  static void LogEvent(std::string_view name);
  static inline int dropped_ = 0;
};
