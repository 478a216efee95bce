/*
 * Moves each voice along its clip once per frame and tells the device what changed. Start adds a
 * voice, the stop and pause helpers find voices by their source, and FrameUpdate updates volumes,
 * advances positions and removes what ended. Silence has separate causes: paused and held belong
 * to a voice, muted_ to the whole system. While muted_ is set the device already has every voice
 * paused, so pause and hold changes touch only the flags until FrameUpdate resumes the voices not
 * paused.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
// Seconds of slack: summed frame steps can land a hair short of the clip's end, which would cost
// one more frame.
constexpr double kEpsilon = 1e-6;
}

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
  // More one-shots than a busy moment overlaps: a sound in play adds no memory.
  voices_.reserve(kVoiceRoom);
  device_ = engine_.Service<AudioDevice>();
  if (!device_) {
    own_ = std::make_unique<SilentAudioDevice>();
    device_ = own_.get();
  }
}

AudioSystem::~AudioSystem() {
  // own_ is destroyed only after this body, so a fallback device can still take these calls.
  for (const Voice& v : voices_) device_->End(v.id, VoiceEnd::Stopped);
}

SilentAudioDevice* AudioSystem::silentDevice() { return dynamic_cast<SilentAudioDevice*>(device_); }

float AudioSystem::EffectiveVolume(const AudioSource& s, float scale) const {
  if (s.mute) return 0.0f;
  // Volume 0.5, scale 2 and master 0.8 give 0.8. The scale has no upper bound, so the result can
  // exceed 1.
  return std::clamp(s.volume, 0.0f, 1.0f) * std::max(scale, 0.0f) * std::clamp(masterVolume, 0.0f, 1.0f);
}

void AudioSystem::Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float scale, bool oneShot) {
  Voice v;
  v.id = nextVoice_++;
  v.source = Ref<AudioSource>(&source);
  v.clip = std::move(clip);
  v.scale = scale;
  // A pitch above zero keeps the position moving, so a clip that does not loop reaches its end.
  v.pitch = std::clamp(source.pitch, 0.01f, 3.0f);
  v.loop = !oneShot && source.loop;
  v.oneShot = oneShot;
  v.sentVolume = EffectiveVolume(source, scale);
  // Filled before the push_back below, which moves the clip out of v.
  VoiceStart start{v.id, source.GetInstanceID(), source.gameObject()->name(), v.clip, v.sentVolume, v.pitch, v.loop, oneShot};
  voices_.push_back(std::move(v));
  device_->Start(start);
  if (muted_) device_->SetPaused(start.voice, true);  // heard once the engine goes on
}

void AudioSystem::StopVoices(const AudioSource& source, bool mainOnly) {
  auto ends = [&](const Voice& v) { return v.source.Get() == &source && (!mainOnly || !v.oneShot); };
  // The device is told first, since remove_if overwrites the entries whose ids are needed here.
  for (const Voice& v : voices_)
    if (ends(v)) device_->End(v.id, VoiceEnd::Stopped);
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), ends), voices_.end());
}

void AudioSystem::PauseVoices(const AudioSource& source, bool paused) {
  for (Voice& v : voices_)
    if (v.source.Get() == &source && v.paused != paused) {
      v.paused = paused;
      if (!muted_) device_->SetPaused(v.id, paused);
    }
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
  // A held voice still plays as far as the game knows: it goes on where it was.
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return (!v.paused || v.held) && v.source.Get() == &source; });
}

double AudioSystem::MainTime(const AudioSource& source) const {
  for (const Voice& v : voices_)
    if (!v.oneShot && v.source.Get() == &source) return v.position;
  return 0.0;
}

void AudioSystem::HoldVoices(bool held) {
  // Without this return a second hold would also catch voices started since the first.
  if (held == holding_) return;
  holding_ = held;
  for (Voice& v : voices_) {
    // A voice the game had already paused is not marked held, so releasing leaves it paused.
    if (held && !v.paused) {
      v.paused = v.held = true;
      if (!muted_) device_->SetPaused(v.id, true);
    } else if (!held && v.held) {
      v.paused = v.held = false;
      if (!muted_) device_->SetPaused(v.id, false);
    }
  }
}

void AudioSystem::SuspendedFrame(float unscaledDeltaTime) {
  if (!muted_) {
    muted_ = true;
    // v.paused stays as it was, which is how FrameUpdate knows what to resume.
    for (const Voice& v : voices_)
      if (!v.paused) device_->SetPaused(v.id, true);
  }
  device_->Advance(std::max(0.0f, unscaledDeltaTime));
}

void AudioSystem::FrameUpdate(float, float unscaledDeltaTime) {
  const double dt = std::max(0.0f, unscaledDeltaTime);
  if (muted_) {
    muted_ = false;
    for (const Voice& v : voices_)
      if (!v.paused) device_->SetPaused(v.id, false);
  }
  device_->Advance(dt);
  bool ended = false;
  for (Voice& v : voices_) {
    AudioSource* s = v.source.Get();
    const double length = v.clip ? v.clip->length() : 0.0;
    // An empty clip ends at once, which also keeps fmod below from dividing by zero.
    if (!s || length <= 0.0) {
      device_->End(v.id, s ? VoiceEnd::Finished : VoiceEnd::Stopped);
      // Ids start at 1, so 0 marks an ended voice; erasing waits until the loop is over.
      v.id = 0;
      ended = true;
      continue;
    }
    float volume = EffectiveVolume(*s, v.scale);
    if (volume != v.sentVolume) {
      v.sentVolume = volume;
      device_->SetVolume(v.id, volume);
    }
    if (v.paused) continue;
    v.position += dt * v.pitch;
    if (v.position + kEpsilon < length) continue;
    if (v.loop) {
      // With length 2.0, position 2.2 becomes 0.2, so the overshoot is kept. A position of
      // 1.9999999 passes the end test through the slack and survives fmod, so the next line sets
      // it to 0.
      v.position = std::fmod(v.position, length);
      if (v.position + kEpsilon >= length) v.position = 0.0;
      continue;
    }
    device_->End(v.id, VoiceEnd::Finished);
    v.id = 0;
    ended = true;
  }
  if (ended) voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id == 0; }), voices_.end());
}

}  // namespace engine
