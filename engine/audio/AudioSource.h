#pragma once
// A place sound comes from. Fields are read live: volume and mute changes reach playing
// voices at the end of the frame's update phase; loop and pitch are taken at Play.
// Playing needs the source active and enabled; disabling or destroying it stops its sound.
// isPlaying counts one-shots too, so "is this channel still busy" covers PlayOneShot.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSystem;

class AudioSource : public Behaviour {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  float volume = 1.0f;  // 0..1
  bool mute = false;
  float pitch = 1.0f;   // playback speed; the clip lasts length / pitch
  bool playOnAwake = false;

  // Starts `clip` from its beginning, replacing the clip this source was playing; one-shots go on.
  void Play();
  // Ends the clip and every one-shot on this source.
  void Stop();
  void Pause();
  void UnPause();
  // Plays `shot` once over whatever plays here, at volume × volumeScale, without touching `clip`.
  void PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1.0f);

  bool isPlaying() const;
  // Seconds into the playing (or paused) clip; 0 when none.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool CanPlay(const char* what) const;
};

}  // namespace engine
