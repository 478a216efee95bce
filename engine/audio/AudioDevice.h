#pragma once
// Where sound goes. The AudioSystem keeps the timeline of every voice (a clip playing on a
// source) and tells the device when a voice starts, pauses, changes volume and ends; the
// device only renders. So what plays and for how long is the same with any device.
// Provide one with engine.Provide<AudioDevice>(...) before the AudioSystem is first used.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

struct VoiceStart {
  uint64_t voice = 0;   // unique per AudioSystem, never 0
  uint64_t source = 0;  // the AudioSource's instance id
  std::string sourceName;
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;  // effective: source volume × one-shot scale × master, 0 while muted
  float pitch = 1.0f;
  bool loop = false;
  bool oneShot = false;
};

enum class VoiceEnd {
  Stopped,   // Stop, a new Play, or the source was disabled or destroyed
  Finished,  // a clip that does not loop reached its end
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual const char* name() const = 0;
  virtual void Start(const VoiceStart& voice) = 0;
  virtual void End(uint64_t voice, VoiceEnd how) = 0;
  virtual void SetPaused(uint64_t voice, bool paused) = 0;
  virtual void SetVolume(uint64_t voice, float volume) = 0;
  // Once per frame before the timeline moves, with the seconds audio advances (unscaled).
  virtual void Advance(double /*seconds*/) {}
};

}  // namespace engine
