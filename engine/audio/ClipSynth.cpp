/*
 * Builds clips by adding up waves and filtered noise in a float buffer. A Sketch only records
 * parts; Finish moves them into a function given to the clip, which draws each part through Draw
 * and AddAt and then scales the sum to the requested peak. Amplitudes therefore matter only
 * relative to each other within one clip. Tone, Melody and MusicLoop are recipes on top of Sketch,
 * and their randomness comes from fixed seeds.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kRate = ClipSynth::kFrequency;

double WaveAt(ClipSynth::Wave w, double phase) {
  // Phase counts cycles, and only the fraction matters: 2.75 becomes 0.75, where the triangle is
  // at 0. Square and saw peak at 0.6 and 0.7, while sine and triangle reach 1.
  double p = phase - std::floor(phase);
  switch (w) {
    case ClipSynth::Wave::Sine: return std::sin(kTwoPi * p);
    case ClipSynth::Wave::Square: return p < 0.5 ? 0.6 : -0.6;
    case ClipSynth::Wave::Triangle: return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    case ClipSynth::Wave::Saw: return 0.7 * (2.0 * p - 1.0);
  }
  return 0.0;
}

// The attack and release ramps; the decay, exp(-decay t), is stepped by the callers.
double Ramps(double t, double len, double attack, double release) {
  // The ramps multiply, so they may overlap in a short note. With len 0.1 and release 0.04, t =
  // 0.08 gives 0.5. A zero attack or release skips its ramp and the division.
  double e = 1.0;
  if (attack > 0 && t < attack) e = t / attack;
  if (release > 0 && t > len - release) e *= std::max(0.0, (len - t) / release);
  return e;
}

// exp(-decay t) at t = k / kRate for k = 0, 1, 2...: one multiplication a sample, not an exp.
struct Decay {
  // A decay of 18 gives a step of about 0.99918; zero or less holds the level at 1. Next must be
  // called exactly once per sample, in order, or the envelope drifts from t.
  explicit Decay(double decay) : step(decay > 0 ? std::exp(-decay / kRate) : 1.0) {}
  double Next() {
    const double v = value;
    value *= step;
    return v;
  }
  double step, value = 1.0;
};

struct LoopStyle {
  int root;
  float bpm;
};

LoopStyle StyleOf(int variant) {
  // Unsigned arithmetic keeps the remainders in range for negative variants too. Roots fall in
  // 48..59 and tempos in 96..135: variant 0 gives 48 and 96, variant 1 gives 53 and 109.
  unsigned v = static_cast<unsigned>(variant);
  return {48 + static_cast<int>((v * 5u) % 12u), 96.0f + static_cast<float>((v * 13u) % 40u)};
}

}  // namespace

float ClipSynth::Noise::Next() {
  // Xorshift on 32-bit integers. A zero state would stay zero for good, which is why the
  // constructor replaces a zero seed.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Maps the state around zero: 2^30 gives -0.5 and 2^31 gives 0.
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

ClipSynth::Sketch::Sketch(double seconds, bool wrap) : frames_(static_cast<size_t>(std::lround(seconds * kRate))), wrap_(wrap) {}

void ClipSynth::Sketch::AddTone(const ToneShape& s) { parts_.push_back({.noise = false, .tone = s, .noiseShape = {}}); }
void ClipSynth::Sketch::AddNoise(const NoiseShape& s) { parts_.push_back({.noise = true, .tone = {}, .noiseShape = s}); }

namespace {
void AddAt(std::vector<float>& data, bool wrap, size_t i, double v) {
  // Also keeps the modulo below from dividing by zero. In a wrapped clip of 1000 frames index 1003
  // lands on 3; without wrap it is dropped.
  if (data.empty()) return;
  if (i >= data.size()) {
    if (!wrap) return;
    i %= data.size();
  }
  data[i] += static_cast<float>(v);
}
}  // namespace

void ClipSynth::Sketch::Draw(std::vector<float>& data, bool wrap, const ToneShape& s) {
  size_t first = static_cast<size_t>(std::lround(s.start * kRate));
  size_t n = static_cast<size_t>(std::lround(s.seconds * kRate));
  // Phase is accumulated instead of computed as hz × t, so a glide changes pitch without jumps in
  // the wave.
  double phase = 0.0;
  Decay decay(s.decay);
  for (size_t k = 0; k < n; ++k) {
    double t = static_cast<double>(k) / kRate;
    // The glide is linear: from 130 to 40 Hz over 0.16 s it is at 85 Hz after 0.08 s.
    double hz = s.hzEnd < 0 ? s.hz : s.hz + (s.hzEnd - s.hz) * (t / s.seconds);
    phase += hz / kRate;
    AddAt(data, wrap, first + k, s.amp * Ramps(t, s.seconds, s.attack, s.release) * decay.Next() * WaveAt(s.wave, phase));
  }
}

void ClipSynth::Sketch::Draw(std::vector<float>& data, bool wrap, const NoiseShape& s) {
  Noise rng(s.seed);
  size_t first = static_cast<size_t>(std::lround(s.start * kRate));
  size_t n = static_cast<size_t>(std::lround(s.seconds * kRate));
  double low = 0.0;
  Decay decay(s.decay);
  // The share of the distance to the new value that the filter covers per sample: about 0.90 for a
  // cutoff of 8000 Hz. A lower cutoff gives a smaller share and duller noise.
  const double steady = 1.0 - std::exp(-kTwoPi * s.cutoff / kRate);  // the filter when the cutoff holds
  for (size_t k = 0; k < n; ++k) {
    double t = static_cast<double>(k) / kRate;
    double a = steady;
    // During a sweep the cutoff moves with t, so the share is worked out anew for each sample.
    if (s.cutoffEnd >= 0) a = 1.0 - std::exp(-kTwoPi * (s.cutoff + (s.cutoffEnd - s.cutoff) * (t / s.seconds)) / kRate);
    low += a * (rng.Next() - low);
    // Noise shapes have no release field; the last 10 ms ramp down here so the burst does not stop
    // with a click.
    AddAt(data, wrap, first + k, s.amp * Ramps(t, s.seconds, s.attack, 0.01) * decay.Next() * low * 2.0);
  }
}

void ClipSynth::Sketch::AddNotes(const std::vector<Note>& notes, double start, double beatSeconds, Wave wave, double amp, double transpose) {
  double t = start;
  for (const auto& n : notes) {
    // Negative beats count as zero. Rests add no tone but still move t on.
    double len = std::max(0.0, static_cast<double>(n.beats)) * beatSeconds;
    // The release takes at most 40% of the note: a 0.1 s note gets 0.04 s, a 0.5 s note the full
    // 0.05 s.
    if (n.midi >= 0 && len > 0)
      AddTone({.start = t, .seconds = len, .hz = MidiToHz(static_cast<float>(n.midi + transpose)), .wave = wave, .amp = amp, .attack = 0.008,
               .release = std::min(0.05, len * 0.4), .decay = 1.5});
    t += len;
  }
}

std::shared_ptr<const AudioClip> ClipSynth::Sketch::Finish(std::string name, float peak) {
  // The function owns the parts and copies of the other values, because the Sketch may be gone
  // when the samples are drawn. Moving parts_ out leaves the Sketch empty, so finish it once.
  return std::make_shared<const AudioClip>(std::move(name), frames_, ClipSynth::kFrequency, 1,
                                           [frames = frames_, wrap = wrap_, parts = std::move(parts_), peak] {
                                             std::vector<float> data(frames);
                                             for (const Part& p : parts) {
                                               if (p.noise) Draw(data, wrap, p.noiseShape);
                                               else Draw(data, wrap, p.tone);
                                             }
                                             float current = 0.0f;
                                             for (float v : data) current = std::max(current, std::fabs(v));
                                             // A loudest sample of 1.4 with peak 0.7 scales
                                             // everything by 0.5. A silent clip is left alone, as
                                             // there is nothing to divide by.
                                             if (current > 0.0f) {
                                               float k = peak / current;
                                               for (float& v : data) v *= k;
                                             }
                                             return data;
                                           });
}

// Twelve semitones double the frequency: 81 gives 880 Hz, 57 gives 220 Hz.
float ClipSynth::MidiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

std::shared_ptr<const AudioClip> ClipSynth::Tone(std::string name, float hz, float seconds, Wave wave, float volume) {
  Sketch b(seconds, false);
  b.AddTone({.start = 0, .seconds = seconds, .hz = hz, .wave = wave, .amp = 1.0, .attack = 0.005, .release = std::min(0.03, seconds * 0.3)});
  return b.Finish(std::move(name), volume);
}

std::shared_ptr<const AudioClip> ClipSynth::Melody(std::string name, const std::vector<Note>& notes, float bpm, Wave wave, float volume) {
  double beat = 60.0 / std::max(bpm, 1.0f);
  double total = 0.0;
  // Sums lengths by the same rule as AddNotes, so the buffer ends with the last note.
  for (const auto& n : notes) total += std::max(0.0, static_cast<double>(n.beats)) * beat;
  Sketch b(total, false);
  b.AddNotes(notes, 0.0, beat, wave, 1.0);
  return b.Finish(std::move(name), volume);
}

float ClipSynth::MusicLoopLength(int variant, int bars) {
  double beat = 60.0 / StyleOf(variant).bpm;
  // Rounds to whole frames just as the Sketch constructor does, so the result matches the clip;
  // keep the two in step. Variant 0 with 4 bars has a beat of 0.625 s and lasts 10 s.
  return static_cast<float>(std::lround(std::max(bars, 1) * 4 * beat * kRate) / kRate);
}

std::shared_ptr<const AudioClip> ClipSynth::MusicLoop(int variant, int bars) {
  bars = std::max(bars, 1);
  const LoopStyle style = StyleOf(variant);
  const double beat = 60.0 / style.bpm;
  Sketch b(bars * 4 * beat, true);
  static const int kProgression[4] = {0, 7, 9, 5};   // I V vi IV
  static const int kPentatonic[5] = {0, 2, 4, 7, 9};  // major pentatonic
  // All melody choices come from this one sequence, so adding or reordering calls to Next changes
  // every tune.
  Noise rng(0xC0FFEEu + static_cast<uint32_t>(variant) * 7919u);
  int degree = 2;
  for (int bar = 0; bar < bars; ++bar) {
    const int chord = style.root + kProgression[bar % 4];
    const double barStart = bar * 4 * beat;
    // Bass: the chord root on every beat, an octave under.
    for (int q = 0; q < 4; ++q)
      b.AddTone({.start = barStart + q * beat, .seconds = beat * 0.9, .hz = MidiToHz(static_cast<float>(chord - 12)), .wave = Wave::Triangle,
                 .amp = 0.45, .attack = 0.01, .release = 0.06, .decay = 2.0});
    // Melody: eighths walking the pentatonic scale, with a rest now and then.
    for (int e = 0; e < 8; ++e) {
      float r = rng.Next();
      // One draw decides both rest and step. Values above 0.75 are about an eighth of the range;
      // the others move the tune by -2 to 2 scale steps.
      if (r > 0.75f) continue;
      degree = std::clamp(degree + static_cast<int>(std::lround(r * 2.0f)), 0, 9);
      // Degrees 0..9 span two octaves: with root 48, degree 7 gives 48 + 12 + 4 + 12 = 76.
      int midi = style.root + 12 + kPentatonic[degree % 5] + 12 * (degree / 5);
      b.AddTone({.start = barStart + e * beat * 0.5, .seconds = beat * 0.45, .hz = MidiToHz(static_cast<float>(midi)),
                 .wave = variant % 2 ? Wave::Square : Wave::Triangle, .amp = 0.3, .attack = 0.005, .release = 0.04, .decay = 3.0});
    }
    // Drums: a kick on beats 1 and 3, a hat on the off-beats.
    for (int q = 0; q < 4; ++q) {
      double t = barStart + q * beat;
      // The drop in pitch makes the thump; the decay leaves about 6% of the level after 0.16 s.
      if (q % 2 == 0) b.AddTone({.start = t, .seconds = 0.16, .hz = 130, .hzEnd = 40, .wave = Wave::Sine, .amp = 0.7, .attack = 0.001, .release = 0.04, .decay = 18});
      b.AddNoise({.start = t + beat * 0.5, .seconds = 0.04, .amp = 0.15, .decay = 90, .cutoff = 8000,
                  .seed = 97u + static_cast<uint32_t>(bar * 4 + q)});
    }
  }
  return b.Finish("music" + std::to_string(variant), 0.7f);
}

}  // namespace engine
