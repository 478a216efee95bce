#pragma once
// Keeps the timeline of every voice and drives the audio device. Voices advance in unscaled
// time, as a sound card does: the game's time scale neither slows nor stops them. A voice of
// a clip that does not loop ends when length / pitch seconds have played.
// Reach it through engine.GetSystem<AudioSystem>(); the device is engine.Service<AudioDevice>()
// when one was provided, otherwise a SilentAudioDevice of its own.
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;
class Engine;
class SilentAudioDevice;

class AudioSystem : public EngineSystem {
 public:
  static constexpr size_t kVoiceRoom = 128;
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  // After tweens and behaviours' updates, so volume changes of this frame are heard this frame.
  int order() const override { return 1000; }
  void FrameUpdate(float deltaTime, float unscaledDeltaTime) override;
  // The game's sound holds still while the engine is suspended, and goes on where it was.
  void SuspendedFrame(float unscaledDeltaTime) override;
  bool muted() const { return muted_; }
  // Holds every voice sounding now (the game's, under a pause panel) until released; voices
  // started meanwhile (the panel's clicks) play. Holding twice is holding once.
  void HoldVoices(bool held);
  bool holding() const { return holding_; }

  AudioDevice& device() { return *device_; }
  // The device as the silent one, or null when another device is in use.
  SilentAudioDevice* silentDevice();

  float masterVolume = 1.0f;  // 0..1, over every source

  size_t voiceCount() const { return voices_.size(); }

 private:
  friend class AudioSource;
  struct Voice {
    uint64_t id = 0;
    Ref<AudioSource> source;
    std::shared_ptr<const AudioClip> clip;
    float scale = 1.0f;
    float pitch = 1.0f;
    float sentVolume = 1.0f;
    double position = 0.0;  // seconds into the clip
    bool loop = false;
    bool oneShot = false;
    bool paused = false;
    bool held = false;  // by HoldVoices
  };

  void Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float scale, bool oneShot);
  // Ends the voices of `source` (only its main clip when mainOnly).
  void StopVoices(const AudioSource& source, bool mainOnly);
  void PauseVoices(const AudioSource& source, bool paused);
  bool IsPlaying(const AudioSource& source) const;
  double MainTime(const AudioSource& source) const;
  float EffectiveVolume(const AudioSource& source, float scale) const;

  Engine& engine_;
  std::unique_ptr<AudioDevice> own_;
  AudioDevice* device_ = nullptr;
  std::vector<Voice> voices_;
  uint64_t nextVoice_ = 1;
  bool muted_ = false;
  bool holding_ = false;
};

}  // namespace engine
