#pragma once
// The game's sounds, drawn with the engine's synthesiser at start-up: no sound files needed.
// Each call gives the same samples on every run and machine.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"

class GameClips {
 public:
  // Effects (tens of milliseconds to about a second).
  static std::shared_ptr<const engine::AudioClip> Click();
  static std::shared_ptr<const engine::AudioClip> Coin();
  static std::shared_ptr<const engine::AudioClip> Whoosh();
  static std::shared_ptr<const engine::AudioClip> Hit(int variant = 0);
  static std::shared_ptr<const engine::AudioClip> Explosion();
  static std::shared_ptr<const engine::AudioClip> Upgrade();
  static std::shared_ptr<const engine::AudioClip> GateUp();
  static std::shared_ptr<const engine::AudioClip> GateDown();
  static std::shared_ptr<const engine::AudioClip> Spin();
  // Short tunes of about two seconds: a rising one for a win, a falling one for a loss.
  static std::shared_ptr<const engine::AudioClip> Fanfare(int variant = 0);
  static std::shared_ptr<const engine::AudioClip> LoseJingle(int variant = 0);
};
