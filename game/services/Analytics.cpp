#include "engine/core/GameObject.h"
#include "game/services/Analytics.h"

#include <fmt/format.h>

std::string Analytics::LevelEventName(std::string_view prefix, int lvl) { return fmt::format("{}{:03}", prefix, lvl); }

void Analytics::LogEvent(std::string_view) {
  if (!ServicesInitialized()) {
    ++dropped_;
    return;
  }
}

void Analytics::LogTapToPlay() { LogEvent(tap_to_play); }
void Analytics::LogEndGameWin(int lvl) { LogEvent(LevelEventName(level_win, lvl)); }
void Analytics::LogEndGameLose(int lvl) { LogEvent(LevelEventName(level_lose, lvl)); }
