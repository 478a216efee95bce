#include "game/audio/Vibration.h"

#include "game/kit/GameContext.h"

namespace {
// The desktop stand-in for the platform's "vibrator" service, obtained once on first use.
struct DesktopVibrator {
  std::vector<int64_t> pulses;
  // The last pulses only: a long session makes thousands, one per fallen monster.
  static constexpr size_t kKept = 64;
  void vibrate(int64_t ms) {
    if (pulses.size() >= kKept) pulses.erase(pulses.begin());
    pulses.push_back(ms);
  }
};
DesktopVibrator& Vibrator() {
  static DesktopVibrator v;
  return v;
}
}  // namespace

void Vibration::Vibrate(int64_t milliseconds) {
  GameContext* gm = GameContext::Current();
  if (!gm || !gm->VibrationOn()) return;
  Vibrator().vibrate(milliseconds);
}

const std::vector<int64_t>& Vibration::Pulses() { return Vibrator().pulses; }
void Vibration::ClearPulses() { Vibrator().pulses.clear(); }
