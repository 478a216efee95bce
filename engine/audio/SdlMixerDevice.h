#pragma once
// Sound through SDL_mixer: each voice gets a mixer channel of its own, each clip is converted
// once (per pitch) to the output format. Only one can be open per process, as the mixer is one.
// Opening fails soft: a warning in the log, and OpenOrSilent answers a SilentAudioDevice.
// With SDL_AUDIODRIVER=dummy it opens and mixes without sound hardware.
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

  int frequency() const { return frequency_; }
  int outputChannels() const { return outputChannels_; }
  // Mixer channels that are sounding or paused right now (the mixer's own count, which
  // drops as soon as a clip has been heard to its end).
  int busyChannels() const;
  // Mixer channels held by voices that have not ended on the timeline.
  int reservedChannels() const { return static_cast<int>(voiceChannel_.size()); }
  // The mixer channel of a voice, or -1 (ended, or no channel was free).
  int ChannelOf(uint64_t voice) const;

 private:
  SdlMixerDevice() = default;
  struct Converted {
    std::shared_ptr<const AudioClip> clip;  // keeps the key's address valid
    std::vector<int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch);
  int FreeChannel();

  int frequency_ = 0;
  int outputChannels_ = 0;
  std::map<std::pair<const AudioClip*, long>, Converted> chunks_;
  std::vector<uint64_t> channelVoice_;  // voice owning each mixer channel, 0 when free
  std::unordered_map<uint64_t, int> voiceChannel_;
};

}  // namespace engine
