#pragma once
// Sounds made in code, so the game needs no sound files. Every clip is mono at kFrequency and
// deterministic: the same call gives the same samples on every run and machine.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipSynth {
 public:
  static constexpr int kFrequency = 22050;

  enum class Wave { Sine, Square, Triangle, Saw };
  // A MIDI note number (69 = A4 = 440 Hz) held for `beats`; a negative note is a rest.
  struct Note {
    int midi = -1;
    float beats = 1.0f;
  };
  static float MidiToHz(float midi);

  // Effects (tens of milliseconds to about a second).
  static std::shared_ptr<const AudioClip> Click();
  static std::shared_ptr<const AudioClip> Coin();
  static std::shared_ptr<const AudioClip> Whoosh();
  static std::shared_ptr<const AudioClip> Hit(int variant = 0);
  static std::shared_ptr<const AudioClip> Explosion();
  static std::shared_ptr<const AudioClip> Upgrade();
  static std::shared_ptr<const AudioClip> GateUp();
  static std::shared_ptr<const AudioClip> GateDown();
  static std::shared_ptr<const AudioClip> Spin();
  // Short tunes of about two seconds: a rising one for a win, a falling one for a loss.
  static std::shared_ptr<const AudioClip> Fanfare(int variant = 0);
  static std::shared_ptr<const AudioClip> LoseJingle(int variant = 0);
  // `bars` bars of 4/4 (melody, bass and drums) that loop without a seam: note tails that run
  // past the end are folded back onto the start. Variants differ in key, tempo and tune.
  static std::shared_ptr<const AudioClip> MusicLoop(int variant = 0, int bars = 4);
  // The seconds MusicLoop(variant, bars) lasts.
  static float MusicLoopLength(int variant, int bars = 4);

  // A tune from notes at `bpm` beats per minute.
  static std::shared_ptr<const AudioClip> Melody(std::string name, const std::vector<Note>& notes, float bpm, Wave wave = Wave::Square,
                                                 float volume = 0.5f);
  static std::shared_ptr<const AudioClip> Tone(std::string name, float hz, float seconds, Wave wave = Wave::Sine, float volume = 0.5f);
};

}  // namespace engine
