#pragma once
// Compile-time constants shared by the crowd and screen code.
#include <string_view>

struct Constants {
  // Name under which the on-screen steering control is enabled and disabled.
  static constexpr std::string_view MAIN_JOINSTICK = "Movement";
  // Base coin amount of a won level.
  static constexpr int GOLD_WIN = 100;
  // Seconds the lose screen's video offer stays open.
  static constexpr float REVIVE_CHOOSING_TIME = 10.0f;
  static constexpr float OVERSPEED_THRESHOLD = 8.0f;
  static constexpr float TIME_PRODUCE_SMOKE_WHEN_MOVING = 2.0f;
  static constexpr float AI_DELAY_ATTACK_TIME = 0.2f;
  static constexpr float SCALE_SPEED_RATIO = 0.1f;
};
