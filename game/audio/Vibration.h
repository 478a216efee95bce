#pragma once
// Short haptic pulses while the vibration setting is on. On the desktop the vibrator
// records each pulse and its length instead of shaking anything.
#include <cstdint>
#include <vector>

class Vibration {
 public:
  // Asks the vibrator for `milliseconds` when the game's vibration setting is on.
  static void Vibrate(int64_t milliseconds);
  static bool isAndroid() { return true; }

  // The desktop vibrator's record of the last 64 pulses, oldest first.
  static const std::vector<int64_t>& Pulses();
  static void ClearPulses();
};
