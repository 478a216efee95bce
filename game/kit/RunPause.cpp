/*
 * Keeps the covers as bits of one byte and touches the engine only when that byte turns from zero
 * to non-zero or back, so overlapping covers save and restore the time scale once.
 */
#include "game/kit/RunPause.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

void RunPause::SetCovered(Cover who, bool covered, bool inRun) {
  const bool was = held();
  const auto bit = static_cast<uint8_t>(who);
  if (covered && inRun)
    covers_ = static_cast<uint8_t>(covers_ | bit);
  else if (!covered)
    covers_ = static_cast<uint8_t>(covers_ & ~bit);
  Apply(was);
}

void RunPause::ReleaseAll() {
  const bool was = held();
  covers_ = 0;
  Apply(was);
}

void RunPause::Apply(bool wasHeld) {
  if (held() == wasHeld) return;
  engine::Time& time = e_.time();
  if (held()) {
    // Saved before it is zeroed; a second cover returns above, so the saved scale never becomes
    // that zero.
    timeScale_ = time.timeScale;
    time.timeScale = 0.0f;
  } else {
    time.timeScale = timeScale_;
  }
  e_.GetSystem<engine::AudioSystem>().HoldVoices(held());
}
