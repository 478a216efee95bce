/*
 * Plays each voice on a mixer channel and keeps a shared bus gain over all of them. Start fetches
 * the converted clip, takes a free channel, settles the gains and only then plays; the later calls
 * find the voice by id and ignore ids that have none. voices_ and channelVoice_ describe the same
 * pairing from both sides and must change together. A channel is freed by End, not by the mixer
 * running out of samples, so every started voice needs its End.
 */
#include "engine/audio/SdlMixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cmath>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// The mixer is one per process; a second device would share (and fight over) its channels.
std::atomic<bool> g_mixerOpen{false};
constexpr int kMaxMixChannels = 256;

// Rounded down, so that the channels' gains never sum past what the bus gain allows.
int ToMixVolume(float v) { return static_cast<int>(std::floor(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::Open(const Options& options) {
  // Tests and sets in one step, so two callers cannot both get through. Each failure below undoes
  // what was acquired before it, leaving a later Open free to try again.
  if (g_mixerOpen.exchange(true)) {
    Log::Warning("Audio output is already open in this process");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No audio output: ") + SDL_GetError());
    g_mixerOpen = false;
    return nullptr;
  }
  if (Mix_OpenAudioDevice(options.frequency, AUDIO_S16SYS, options.channels, options.chunkSize, nullptr, 0) != 0) {
    Log::Warning(std::string("No audio output: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_mixerOpen = false;
    return nullptr;
  }
  std::unique_ptr<SdlMixerDevice> d(new SdlMixerDevice());
  Uint16 format = 0;
  // ChunkFor converts to the rate and channel count reported here, not to the ones requested.
  Mix_QuerySpec(&d->frequency_, &format, &d->outputChannels_);
  int n = Mix_AllocateChannels(std::clamp(options.mixChannels, 1, kMaxMixChannels));
  d->channelVoice_.assign(static_cast<size_t>(n), 0);
  return d;
}

std::shared_ptr<AudioDevice> SdlMixerDevice::OpenOrSilent(const Options& options) {
  if (auto d = Open(options)) return std::shared_ptr<AudioDevice>(std::move(d));
  Log::Warning("Sound falls back to the silent device");
  return std::make_shared<SilentAudioDevice>();
}

SdlMixerDevice::~SdlMixerDevice() {
  // Order matters: channels read the chunks' samples, so they halt before the chunks go, and the
  // chunks go before the mixer closes. The flag is cleared last, so no new Open overlaps this
  // shutdown.
  Mix_HaltChannel(-1);
  for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_mixerOpen = false;
}

const SdlMixerDevice::Converted* SdlMixerDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
  // Pitches are told apart in thousandths, so 1.0 and 1.0004 share a conversion made at exactly
  // 1.000. The key must not be 0, or step would be 0; AudioSystem's minimum pitch of 0.01 gives
  // 10.
  const long pitchKey = std::lround(pitch * 1000.0f);
  auto key = std::make_pair(clip.get(), pitchKey);
  auto it = chunks_.find(key);
  if (it != chunks_.end()) return &it->second;

  // Resample (linear) to the output rate, with pitch as a change of speed, and map channels.
  const int inCh = clip->channels();
  const size_t inFrames = clip->samples();
  // Input frames per output frame. A 22050 Hz clip at pitch 1 on a 44100 Hz output has step 0.5,
  // so 100 frames become floor(99 / 0.5) + 1 = 199.
  const double step = static_cast<double>(clip->frequency()) * (static_cast<double>(pitchKey) / 1000.0) / frequency_;
  const size_t outFrames = inFrames == 0 ? 0 : static_cast<size_t>(std::floor(static_cast<double>(inFrames - 1) / step)) + 1;
  const auto& in = clip->data();
  Converted c;
  c.clip = clip;
  c.pcm.resize(outFrames * static_cast<size_t>(outputChannels_));
  for (size_t f = 0; f < outFrames; ++f) {
    double pos = static_cast<double>(f) * step;
    // At position 3.5 the result lies halfway between frames 3 and 4. The last frame has no
    // successor and blends with itself.
    size_t i0 = std::min(static_cast<size_t>(pos), inFrames - 1);
    size_t i1 = std::min(i0 + 1, inFrames - 1);
    double frac = pos - static_cast<double>(i0);
    for (int oc = 0; oc < outputChannels_; ++oc) {
      // Outputs beyond the clip's channels repeat its last one, so a mono clip sounds on both
      // sides; surplus clip channels are dropped.
      int ic = std::min(oc, inCh - 1);
      double a = in[i0 * static_cast<size_t>(inCh) + static_cast<size_t>(ic)];
      double b = in[i1 * static_cast<size_t>(inCh) + static_cast<size_t>(ic)];
      double v = std::clamp(a + (b - a) * frac, -1.0, 1.0);
      c.pcm[f * static_cast<size_t>(outputChannels_) + static_cast<size_t>(oc)] = static_cast<int16_t>(std::lround(v * 32767.0));
    }
  }
  if (c.pcm.empty()) return nullptr;
  int peak = 0;
  for (int16_t v : c.pcm) peak = std::max(peak, std::abs(static_cast<int>(v)));
  c.peak = static_cast<float>(peak) / 32767.0f;
  // The chunk points into pcm without copying it, so pcm must not be resized and must outlive the
  // chunk.
  c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), static_cast<Uint32>(c.pcm.size() * sizeof(int16_t)));
  if (!c.chunk) {
    Log::Warning("Audio clip " + clip->name() + " cannot be loaded: " + Mix_GetError());
    return nullptr;
  }
  // Map entries keep their address as others are added, so the returned pointer holds until the
  // destructor clears the cache.
  auto at = chunks_.emplace(key, std::move(c)).first;  // the vector's buffer moves with it, unchanged
  return &at->second;
}

int SdlMixerDevice::FreeChannel() {
  for (size_t i = 0; i < channelVoice_.size(); ++i)
    if (channelVoice_[i] == 0) return static_cast<int>(i);
  if (channelVoice_.size() >= static_cast<size_t>(kMaxMixChannels)) return -1;
  int before = static_cast<int>(channelVoice_.size());
  // Doubles the pool: with 32 busy it grows to 64 and channel 32, the first new one, is returned.
  int n = Mix_AllocateChannels(std::min(before * 2, kMaxMixChannels));
  channelVoice_.resize(static_cast<size_t>(n), 0);
  return n > before ? before : -1;
}

void SdlMixerDevice::Start(const VoiceStart& v) {
  if (!v.clip) return;
  const Converted* converted = ChunkFor(v.clip, v.pitch);
  if (!converted) return;
  int ch = FreeChannel();
  if (ch < 0) {
    Log::Warning("Audio: every mixer channel is busy; " + v.clip->name() + " is not heard");
    return;
  }
  Voice& voice = voices_[v.voice];
  // Registered before Limit, so that the headroom sum already counts this voice.
  voice = {ch, v.volume, converted->peak, false};
  // The gains are set before the channel sounds, so the new voice never pushes the mix over.
  Limit();
  if (Mix_PlayChannel(ch, converted->chunk, v.loop ? -1 : 0) < 0) {
    Log::Warning("Audio clip " + v.clip->name() + " cannot play: " + Mix_GetError());
    voices_.erase(v.voice);
    return;
  }
  // Claimed only once playing has succeeded; on the failure path above the channel stays free.
  channelVoice_[static_cast<size_t>(ch)] = v.voice;
}

void SdlMixerDevice::End(uint64_t voice, VoiceEnd) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Mix_HaltChannel(it->second.channel);
  channelVoice_[static_cast<size_t>(it->second.channel)] = 0;
  voices_.erase(it);
}

void SdlMixerDevice::SetPaused(uint64_t voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.paused = paused;
  if (paused) {
    Mix_Pause(it->second.channel);
  } else {
    // The voice counts towards the sum again, so the gains drop before it is heard. Pausing needs
    // no such step: Advance raises the gain over time.
    Limit();
    Mix_Resume(it->second.channel);
  }
}

void SdlMixerDevice::SetVolume(uint64_t voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = volume;
  Limit();
}

float SdlMixerDevice::HeadroomGain() const {
  float sum = 0.0f;
  for (const auto& [id, v] : voices_)
    if (!v.paused) sum += v.peak * std::clamp(v.volume, 0.0f, 1.0f);
  // Assumes that all peaks coincide. Two voices with peak 0.9 at full volume sum to 1.8, giving a
  // gain of about 0.54.
  return sum > kCeiling ? kCeiling / sum : 1.0f;
}

void SdlMixerDevice::Limit() {
  // Only ever lowers the gain; raising it is left to Advance. Volumes are applied even when the
  // gain stays, since a voice's own volume may have changed.
  busGain_ = std::min(busGain_, HeadroomGain());
  ApplyVolumes();
}

void SdlMixerDevice::Advance(double seconds) {
  const float allowed = HeadroomGain();
  // A lower limit takes effect at once, a higher one is approached in a straight line: a 1/60 s
  // frame adds about 0.067, so going from 0.5 to 1 takes 0.125 s.
  const float next = allowed <= busGain_ ? allowed : std::min(allowed, busGain_ + static_cast<float>(seconds / kRelease));
  if (next == busGain_) return;
  busGain_ = next;
  ApplyVolumes();
}

void SdlMixerDevice::ApplyVolumes() {
  for (const auto& [id, v] : voices_) Mix_Volume(v.channel, ToMixVolume(v.volume * busGain_));
}

// A volume of -1 asks the mixer for the current value without changing it.
int SdlMixerDevice::ChannelVolume(int channel) { return Mix_Volume(channel, -1); }

int SdlMixerDevice::busyChannels() const { return Mix_Playing(-1); }

int SdlMixerDevice::ChannelOf(uint64_t voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? -1 : it->second.channel;
}

}  // namespace engine
