/*
 * Synthesises the game's sounds from layered tones and filtered noise. Most functions open a
 * Sketch of a fixed length, add layers at their start times in seconds, and let Finish turn the
 * mix into a named clip; Upgrade hands a note list to ClipSynth::Melody instead. Noise seeds are
 * fixed or derived from the variant, which keeps results repeatable. Nothing here stores a clip,
 * so callers should hold on to what they get.
 */
#include "game/audio/GameClips.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {
using Wave = engine::ClipSynth::Wave;
using Sketch = engine::ClipSynth::Sketch;
using engine::ClipSynth;
using Clip = std::shared_ptr<const engine::AudioClip>;
}  // namespace

Clip GameClips::Click() {
  Sketch b(0.04, false);
  b.AddTone({.start = 0, .seconds = 0.04, .hz = 1800, .hzEnd = 900, .wave = Wave::Square, .amp = 0.8, .attack = 0.001, .release = 0.01, .decay = 60});
  b.AddNoise({.start = 0, .seconds = 0.015, .amp = 0.4, .decay = 200, .cutoff = 6000, .seed = 11});
  return b.Finish("click", 0.6f);
}

Clip GameClips::Coin() {
  Sketch b(0.35, false);
  b.AddTone({.start = 0, .seconds = 0.08, .hz = 988, .wave = Wave::Square, .amp = 0.6, .attack = 0.002, .release = 0.01});
  // Starts 10 ms before the first note ends, so there is no gap, and runs to exactly 0.35 s, the
  // clip's length.
  b.AddTone({.start = 0.07, .seconds = 0.28, .hz = 1319, .wave = Wave::Square, .amp = 0.6, .attack = 0.002, .release = 0.08, .decay = 8});
  return b.Finish("coin", 0.6f);
}

Clip GameClips::Whoosh() {
  Sketch b(0.45, false);
  b.AddNoise({.start = 0, .seconds = 0.45, .amp = 1.0, .attack = 0.18, .decay = 5, .cutoff = 300, .cutoffEnd = 2500, .seed = 23});
  return b.Finish("whoosh", 0.5f);
}

// Pitch climbs in sixths of an octave and wraps after six variants: variant 3 multiplies by about
// 1.414, so the tone falls from 311 to 99 Hz. The noise seed uses the whole variant, so 6 has the
// pitch of 0 but different noise.
Clip GameClips::Hit(int variant) {
  double shift = std::pow(2.0, (variant % 6) / 6.0);
  Sketch b(0.14, false);
  b.AddTone({.start = 0, .seconds = 0.14, .hz = 220 * shift, .hzEnd = 70 * shift, .wave = Wave::Sine, .amp = 0.9, .attack = 0.001, .release = 0.03, .decay = 25});
  b.AddNoise({.start = 0, .seconds = 0.06, .amp = 0.6, .decay = 60, .cutoff = 3000 * shift, .seed = 31u + static_cast<uint32_t>(variant)});
  return b.Finish("hit" + std::to_string(variant), 0.7f);
}

Clip GameClips::Explosion() {
  Sketch b(1.2, false);
  b.AddNoise({.start = 0, .seconds = 1.2, .amp = 1.0, .attack = 0.003, .decay = 3.5, .cutoff = 1800, .cutoffEnd = 200, .seed = 47});
  b.AddTone({.start = 0, .seconds = 0.9, .hz = 90, .hzEnd = 35, .wave = Wave::Sine, .amp = 0.8, .attack = 0.003, .release = 0.2, .decay = 4});
  return b.Finish("explosion", 0.8f);
}

Clip GameClips::Upgrade() {
  auto c = ClipSynth::Melody("upgrade", {{72, 0.5f}, {76, 0.5f}, {79, 0.5f}, {84, 1.5f}}, 480.0f, Wave::Square, 0.5f);
  return c;
}

Clip GameClips::GateUp() {
  Sketch b(0.3, false);
  b.AddTone({.start = 0, .seconds = 0.3, .hz = 440, .hzEnd = 1320, .wave = Wave::Triangle, .amp = 0.8, .attack = 0.005, .release = 0.08});
  return b.Finish("gate_up", 0.55f);
}

Clip GameClips::GateDown() {
  Sketch b(0.35, false);
  b.AddTone({.start = 0, .seconds = 0.35, .hz = 660, .hzEnd = 180, .wave = Wave::Saw, .amp = 0.8, .attack = 0.005, .release = 0.08});
  return b.Finish("gate_down", 0.55f);
}

Clip GameClips::Spin() {
  // Ticks that slow down, like a wheel coming to rest.
  Sketch b(2.0, false);
  double t = 0.0, gap = 0.05;
  uint32_t seed = 53;
  // Each gap is 9% longer than the last, putting ticks at 0, 0.05, 0.1045 s and so on. The 18th
  // and last starts near 1.85 s; the 1.9 limit leaves it room to finish inside the 2 s clip.
  while (t < 1.9) {
    b.AddTone({.start = t, .seconds = 0.025, .hz = 2200, .wave = Wave::Square, .amp = 0.6, .attack = 0.001, .release = 0.01, .decay = 120});
    b.AddNoise({.start = t, .seconds = 0.01, .amp = 0.3, .decay = 300, .cutoff = 7000, .seed = seed++});
    t += gap;
    gap *= 1.09;
  }
  return b.Finish("spin", 0.5f);
}

// Variants repeat after four apart from the clip name: the shift is 0, 2, 4 or 6, and odd ones use
// the triangle wave. A beat is 0.4 s, so the six beats of melody take 2.4 s of a 3 s clip.
Clip GameClips::Fanfare(int variant) {
  double up = (variant % 4) * 2.0;
  double beat = 60.0 / 150.0;
  Sketch b(beat * 7.5, false);
  b.AddNotes({{72, 0.5f}, {76, 0.5f}, {79, 0.5f}, {84, 1.0f}, {79, 0.5f}, {84, 3.0f}}, 0.0, beat,
           variant % 2 ? Wave::Triangle : Wave::Square, 0.6, up);
  // One list per chord note, since notes within a list follow each other. The three-beat lead-in
  // makes the chord start together with the melody's long last note.
  for (int n : {64, 67, 72}) b.AddNotes({{-1, 3.0f}, {n, 3.0f}}, 0.0, beat, Wave::Triangle, 0.25, up);
  return b.Finish("fanfare" + std::to_string(variant), 0.7f);
}

Clip GameClips::LoseJingle(int variant) {
  double down = -(variant % 4) * 2.0;
  double beat = 60.0 / 110.0;
  Sketch b(beat * 6.0, false);
  double t = 0.0;
  // Three one-beat notes, each sagging half a semitone, lead to a three-beat slide over a low
  // note; together they fill the six beats. Variant 1 lowers everything by two semitones, so 67
  // becomes 65.
  for (int n : {67, 66, 65}) {
    b.AddTone({.start = t, .seconds = beat, .hz = ClipSynth::MidiToHz(static_cast<float>(n + down)), .hzEnd = ClipSynth::MidiToHz(static_cast<float>(n + down - 0.5)),
               .wave = Wave::Saw, .amp = 0.6, .attack = 0.01, .release = 0.08});
    t += beat;
  }
  b.AddTone({.start = t, .seconds = beat * 3.0, .hz = ClipSynth::MidiToHz(static_cast<float>(64 + down)), .hzEnd = ClipSynth::MidiToHz(static_cast<float>(62 + down)),
             .wave = Wave::Saw, .amp = 0.6, .attack = 0.01, .release = 0.5, .decay = 0.8});
  b.AddTone({.start = t, .seconds = beat * 3.0, .hz = ClipSynth::MidiToHz(static_cast<float>(40 + down)), .wave = Wave::Triangle, .amp = 0.4, .attack = 0.01,
             .release = 0.5, .decay = 0.8});
  return b.Finish("lose" + std::to_string(variant), 0.7f);
}

