#pragma once
// The headless device: renders nothing but records every voice (which clip on which source,
// when it started, how long it played, how it ended), so tests can assert what was heard.
// Its clock is the audio time handed to Advance.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SilentAudioDevice : public AudioDevice {
 public:
  struct Play {
    uint64_t voice = 0;
    uint64_t source = 0;
    std::string sourceName;
    std::string clip;
    float clipLength = 0.0f;
    float volume = 1.0f;  // the latest effective volume
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    bool paused = false;
    double startedAt = 0.0;
    double endedAt = -1.0;  // < 0 while open
    VoiceEnd end = VoiceEnd::Stopped;
    double playedSeconds = 0.0;  // audio time spent unpaused

    bool open() const { return endedAt < 0.0; }
    bool playing() const { return open() && !paused; }
  };

  // Ended plays beyond this many are forgotten, oldest first, so long runs stay small.
  size_t historyLimit = 4096;

  const char* name() const override { return "silent"; }
  void Start(const VoiceStart& voice) override;
  void End(uint64_t voice, VoiceEnd how) override;
  void SetPaused(uint64_t voice, bool paused) override;
  void SetVolume(uint64_t voice, float volume) override;
  void Advance(double seconds) override;

  double now() const { return now_; }
  // Every play still remembered, in start order.
  const std::vector<Play>& plays() const { return plays_; }
  // True while a voice plays unpaused on the source (by instance id).
  bool IsPlaying(uint64_t source) const;
  // The latest play on the source, or null.
  const Play* LastPlay(uint64_t source) const;
  // How many plays of a clip by name are remembered.
  size_t CountPlays(std::string_view clip) const;
  // Forgets every ended play.
  void ClearLog();

 private:
  Play* Find(uint64_t voice);
  void Reindex();

  std::vector<Play> plays_;
  // Open voices and their place in plays_: a few dozen at most, so a list beats a map that
  // allocates a node per sound.
  std::vector<std::pair<uint64_t, size_t>> open_;
  size_t ended_ = 0;
  double now_ = 0.0;
};

}  // namespace engine
