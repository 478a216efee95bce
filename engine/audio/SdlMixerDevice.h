#pragma once
// Sound through SDL_mixer: each voice gets a mixer channel of its own, each clip is converted
// once (per pitch) to the output format. Only one can be open per process, as the mixer is one.
// Opening fails soft: a warning in the log, and OpenOrSilent answers a SilentAudioDevice.
// With SDL_AUDIODRIVER=dummy it opens and mixes without sound hardware.
//
// The mix keeps headroom: the mixer sums channels in 16 bits and clips what passes full scale,
// so the device limits the bus itself. Each channel's gain is its voice's volume times one bus
// gain, chosen so that the sounding voices' peaks, all at once, stay under kCeiling of full
// scale. The bus gain drops at once when a voice starts and climbs back over kRelease seconds.
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerDevice : public AudioDevice {
 public:
  struct Options {
    int frequency = 44100;
    int channels = 2;
    int chunkSize = 1024;   // frames per mix buffer: lower is snappier, higher is safer
    int mixChannels = 32;   // grows up to 256 when more voices play at once
  };

  // Null, with a warning in the log, when no output opens.
  static std::unique_ptr<SdlMixerDevice> Open(const Options& options);
  static std::unique_ptr<SdlMixerDevice> Open() { return Open(Options{}); }
  // This device, or a silent one when no output opens.
  static std::shared_ptr<AudioDevice> OpenOrSilent(const Options& options);
  static std::shared_ptr<AudioDevice> OpenOrSilent() { return OpenOrSilent(Options{}); }

  ~SdlMixerDevice() override;
  SdlMixerDevice(const SdlMixerDevice&) = delete;
  SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

  const char* name() const override { return "sdl_mixer"; }
  void Start(const VoiceStart& voice) override;
  void End(uint64_t voice, VoiceEnd how) override;
  void SetPaused(uint64_t voice, bool paused) override;
  void SetVolume(uint64_t voice, float volume) override;

  void Advance(double seconds) override;

  static constexpr float kCeiling = 0.97f;
  static constexpr double kRelease = 0.25;

  int frequency() const { return frequency_; }
  // The bus gain applied over every voice's volume now (1 when their peaks fit).
  float busGain() const { return busGain_; }
  // The mixer's own volume of a channel (0..128).
  static int ChannelVolume(int channel);
  int outputChannels() const { return outputChannels_; }
  // Mixer channels that are sounding or paused right now (the mixer's own count, which
  // drops as soon as a clip has been heard to its end).
  int busyChannels() const;
  // Mixer channels held by voices that have not ended on the timeline.
  int reservedChannels() const { return static_cast<int>(voices_.size()); }
  // The mixer channel of a voice, or -1 (ended, or no channel was free).
  int ChannelOf(uint64_t voice) const;

 private:
  SdlMixerDevice() = default;
  struct Converted {
    std::shared_ptr<const AudioClip> clip;  // keeps the key's address valid
    std::vector<int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
    float peak = 0.0f;  // largest sample, of full scale
  };
  struct Voice {
    int channel = -1;
    float volume = 1.0f;
    float peak = 0.0f;
    bool paused = false;
  };
  const Converted* ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch);
  int FreeChannel();
  // The gain that keeps the sounding peaks under the ceiling.
  float HeadroomGain() const;
  // Drops the bus gain to what the voices allow now, if lower, and sets every channel.
  void Limit();
  void ApplyVolumes();

  int frequency_ = 0;
  int outputChannels_ = 0;
  std::map<std::pair<const AudioClip*, long>, Converted> chunks_;
  std::vector<uint64_t> channelVoice_;  // voice owning each mixer channel, 0 when free
  std::unordered_map<uint64_t, Voice> voices_;
  float busGain_ = 1.0f;
};

}  // namespace engine
