/*
 * Turns calls on a source into voices of the AudioSystem and keeps no playback state itself.
 * Starting a sound needs an enabled source and uses GetSystem; stopping, pausing and the queries
 * use FindSystem and do nothing, or report silence, when it returns null.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning(std::string("AudioSource ") + gameObject()->name() + ": " + what + " on a disabled source is ignored");
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  AudioSystem& sys = engine().GetSystem<AudioSystem>();
  // This comes before the clip test, so Play without a clip still ends the one that was playing.
  sys.StopVoices(*this, true);
  if (clip) sys.Start(*this, clip, 1.0f, false);
}

void AudioSource::Stop() {
  if (auto* sys = engine().FindSystem<AudioSystem>()) sys->StopVoices(*this, false);
}

void AudioSource::Pause() {
  if (auto* sys = engine().FindSystem<AudioSystem>()) sys->PauseVoices(*this, true);
}

void AudioSource::UnPause() {
  if (auto* sys = engine().FindSystem<AudioSystem>()) sys->PauseVoices(*this, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
  // The null test is first, so a missing clip is dropped without a warning.
  if (!shot || !CanPlay("PlayOneShot")) return;
  engine().GetSystem<AudioSystem>().Start(*this, std::move(shot), volumeScale, true);
}

bool AudioSource::isPlaying() const {
  auto* sys = engine().FindSystem<AudioSystem>();
  return sys && sys->IsPlaying(*this);
}

float AudioSource::time() const {
  auto* sys = engine().FindSystem<AudioSystem>();
  return sys ? static_cast<float>(sys->MainTime(*this)) : 0.0f;
}

void AudioSource::OnEnable() {
  // This runs at each enable, and OnDisable has ended the old voices, so the clip starts over.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
