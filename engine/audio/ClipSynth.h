#pragma once
// Sounds made in code, so the game needs no sound files. Every clip is mono at kFrequency and
// deterministic: the same call gives the same samples on every run and machine.
#include <cstdint>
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

  // A tone with a pitch glide and an envelope, from `start` seconds into the clip.
  struct ToneShape {
    double start = 0.0;
    double seconds = 0.1;
    double hz = 440.0;
    double hzEnd = -1.0;  // < 0: no glide
    Wave wave = Wave::Sine;
    double amp = 0.5;
    double attack = 0.005;
    double release = 0.03;
    double decay = 0.0;  // exponential decay rate per second over the note
  };
  // Low-passed noise (a sweep when cutoffEnd is set), from `start` seconds into the clip.
  struct NoiseShape {
    double start = 0.0;
    double seconds = 0.1;
    double amp = 0.5;
    double attack = 0.002;
    double decay = 10.0;
    double cutoff = 4000.0;  // one-pole low-pass, Hz
    double cutoffEnd = -1.0;
    uint32_t seed = 1;
  };
  // A fixed generator of values in [-1, 1): noise must not depend on the engine's seeded Random.
  class Noise {
   public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next();

   private:
    uint32_t state_;
  };
  // A mono clip being drawn: tones, noise and notes add up; Finish scales it to `peak`.
  // With `wrap` every sample past the end lands back at the start (a seamless loop).
  // What is added is kept as a list; the samples are drawn the first time the finished clip's
  // samples are read.
  class Sketch {
   public:
    Sketch(double seconds, bool wrap);
    void AddTone(const ToneShape& s);
    void AddNoise(const NoiseShape& s);
    // Notes one after another from `start`, `transpose` semitones up.
    void AddNotes(const std::vector<Note>& notes, double start, double beatSeconds, Wave wave, double amp, double transpose = 0.0);
    std::shared_ptr<const AudioClip> Finish(std::string name, float peak);

   private:
    struct Part {
      bool noise = false;
      ToneShape tone;
      NoiseShape noiseShape;
    };
    static void Draw(std::vector<float>& data, bool wrap, const ToneShape& s);
    static void Draw(std::vector<float>& data, bool wrap, const NoiseShape& s);
    size_t frames_;
    bool wrap_;
    std::vector<Part> parts_;
  };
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
