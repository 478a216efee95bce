#include "game/audio/Vibration.h"

#include "game/kit/GameContext.h"

namespace {
// The desktop stand-in for the platform's "vibrator" service.
struct DesktopVibrator {
  std::vector<int64_t> pulses;
  // The last pulses only: a long session makes thousands, one per fallen monster.
  static constexpr size_t kKept = 64;
  // Its room with the program: a pulse in play adds no memory.
  DesktopVibrator() { pulses.reserve(kKept); }
  void vibrate(int64_t ms) {
    if (pulses.size() >= kKept) pulses.erase(pulses.begin());
    pulses.push_back(ms);
  }
};
DesktopVibrator g_vibrator;
DesktopVibrator& Vibrator() { return g_vibrator; }
}  // namespace

void Vibration::Vibrate(int64_t milliseconds) {
  GameContext* gm = GameContext::Current();
  if (!gm || !gm->VibrationOn()) return;
  Vibrator().vibrate(milliseconds);
}

const std::vector<int64_t>& Vibration::Pulses() { return Vibrator().pulses; }
void Vibration::ClearPulses() { Vibrator().pulses.clear(); }
