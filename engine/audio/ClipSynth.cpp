#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kRate = ClipSynth::kFrequency;

// A small fixed generator: noise must not depend on the engine's seeded Random.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

double Wave(ClipSynth::Wave w, double phase) {
  double p = phase - std::floor(phase);
  switch (w) {
    case ClipSynth::Wave::Sine: return std::sin(kTwoPi * p);
    case ClipSynth::Wave::Square: return p < 0.5 ? 0.6 : -0.6;
    case ClipSynth::Wave::Triangle: return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    case ClipSynth::Wave::Saw: return 0.7 * (2.0 * p - 1.0);
  }
  return 0.0;
}

struct ToneShape {
  double start = 0.0;
  double seconds = 0.1;
  double hz = 440.0;
  double hzEnd = -1.0;  // < 0: no glide
  ClipSynth::Wave wave = ClipSynth::Wave::Sine;
  double amp = 0.5;
  double attack = 0.005;
  double release = 0.03;
  double decay = 0.0;  // exponential decay rate per second over the note
};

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

// A mono buffer; with `wrap` every sample past the end lands back at the start.
class Buffer {
 public:
  Buffer(double seconds, bool wrap) : data_(static_cast<size_t>(std::lround(seconds * kRate))), wrap_(wrap) {}

  void Add(size_t i, double v) {
    if (data_.empty()) return;
    if (i >= data_.size()) {
      if (!wrap_) return;
      i %= data_.size();
    }
    data_[i] += static_cast<float>(v);
  }

  static double Envelope(double t, double len, double attack, double release, double decay) {
    double e = 1.0;
    if (attack > 0 && t < attack) e = t / attack;
    if (release > 0 && t > len - release) e *= std::max(0.0, (len - t) / release);
    if (decay > 0) e *= std::exp(-decay * t);
    return e;
  }

  void AddTone(const ToneShape& s) {
    size_t first = static_cast<size_t>(std::lround(s.start * kRate));
    size_t n = static_cast<size_t>(std::lround(s.seconds * kRate));
    double phase = 0.0;
    for (size_t k = 0; k < n; ++k) {
      double t = static_cast<double>(k) / kRate;
      double hz = s.hzEnd < 0 ? s.hz : s.hz + (s.hzEnd - s.hz) * (t / s.seconds);
      phase += hz / kRate;
      Add(first + k, s.amp * Envelope(t, s.seconds, s.attack, s.release, s.decay) * Wave(s.wave, phase));
    }
  }

  void AddNoise(const NoiseShape& s) {
    Noise rng(s.seed);
    size_t first = static_cast<size_t>(std::lround(s.start * kRate));
    size_t n = static_cast<size_t>(std::lround(s.seconds * kRate));
    double low = 0.0;
    for (size_t k = 0; k < n; ++k) {
      double t = static_cast<double>(k) / kRate;
      double cut = s.cutoffEnd < 0 ? s.cutoff : s.cutoff + (s.cutoffEnd - s.cutoff) * (t / s.seconds);
      double a = 1.0 - std::exp(-kTwoPi * cut / kRate);
      low += a * (rng.Next() - low);
      Add(first + k, s.amp * Envelope(t, s.seconds, s.attack, 0.01, s.decay) * low * 2.0);
    }
  }

  std::shared_ptr<const AudioClip> Finish(std::string name, float peak) {
    float current = 0.0f;
    for (float v : data_) current = std::max(current, std::fabs(v));
    if (current > 0.0f) {
      float k = peak / current;
      for (float& v : data_) v *= k;
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(data_), ClipSynth::kFrequency, 1);
  }

 private:
  std::vector<float> data_;
  bool wrap_;
};

void AddNotes(Buffer& b, const std::vector<ClipSynth::Note>& notes, double start, double beatSeconds, ClipSynth::Wave wave, double amp,
              double transpose = 0.0) {
  double t = start;
  for (const auto& n : notes) {
    double len = std::max(0.0, static_cast<double>(n.beats)) * beatSeconds;
    if (n.midi >= 0 && len > 0)
      b.AddTone({.start = t, .seconds = len, .hz = ClipSynth::MidiToHz(static_cast<float>(n.midi + transpose)), .wave = wave, .amp = amp,
                 .attack = 0.008, .release = std::min(0.05, len * 0.4), .decay = 1.5});
    t += len;
  }
}

struct LoopStyle {
  int root;
  float bpm;
};

LoopStyle StyleOf(int variant) {
  unsigned v = static_cast<unsigned>(variant);
  return {48 + static_cast<int>((v * 5u) % 12u), 96.0f + static_cast<float>((v * 13u) % 40u)};
}

}  // namespace

float ClipSynth::MidiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

std::shared_ptr<const AudioClip> ClipSynth::Tone(std::string name, float hz, float seconds, Wave wave, float volume) {
  Buffer b(seconds, false);
  b.AddTone({.start = 0, .seconds = seconds, .hz = hz, .wave = wave, .amp = 1.0, .attack = 0.005, .release = std::min(0.03, seconds * 0.3)});
  return b.Finish(std::move(name), volume);
}

std::shared_ptr<const AudioClip> ClipSynth::Melody(std::string name, const std::vector<Note>& notes, float bpm, Wave wave, float volume) {
  double beat = 60.0 / std::max(bpm, 1.0f);
  double total = 0.0;
  for (const auto& n : notes) total += std::max(0.0, static_cast<double>(n.beats)) * beat;
  Buffer b(total, false);
  AddNotes(b, notes, 0.0, beat, wave, 1.0);
  return b.Finish(std::move(name), volume);
}

std::shared_ptr<const AudioClip> ClipSynth::Click() {
  Buffer b(0.04, false);
  b.AddTone({.start = 0, .seconds = 0.04, .hz = 1800, .hzEnd = 900, .wave = Wave::Square, .amp = 0.8, .attack = 0.001, .release = 0.01, .decay = 60});
  b.AddNoise({.start = 0, .seconds = 0.015, .amp = 0.4, .decay = 200, .cutoff = 6000, .seed = 11});
  return b.Finish("click", 0.6f);
}

std::shared_ptr<const AudioClip> ClipSynth::Coin() {
  Buffer b(0.35, false);
  b.AddTone({.start = 0, .seconds = 0.08, .hz = 988, .wave = Wave::Square, .amp = 0.6, .attack = 0.002, .release = 0.01});
  b.AddTone({.start = 0.07, .seconds = 0.28, .hz = 1319, .wave = Wave::Square, .amp = 0.6, .attack = 0.002, .release = 0.08, .decay = 8});
  return b.Finish("coin", 0.6f);
}

std::shared_ptr<const AudioClip> ClipSynth::Whoosh() {
  Buffer b(0.45, false);
  b.AddNoise({.start = 0, .seconds = 0.45, .amp = 1.0, .attack = 0.18, .decay = 5, .cutoff = 300, .cutoffEnd = 2500, .seed = 23});
  return b.Finish("whoosh", 0.5f);
}

std::shared_ptr<const AudioClip> ClipSynth::Hit(int variant) {
  double shift = std::pow(2.0, (variant % 6) / 6.0);
  Buffer b(0.14, false);
  b.AddTone({.start = 0, .seconds = 0.14, .hz = 220 * shift, .hzEnd = 70 * shift, .wave = Wave::Sine, .amp = 0.9, .attack = 0.001, .release = 0.03, .decay = 25});
  b.AddNoise({.start = 0, .seconds = 0.06, .amp = 0.6, .decay = 60, .cutoff = 3000 * shift, .seed = 31u + static_cast<uint32_t>(variant)});
  return b.Finish("hit" + std::to_string(variant), 0.7f);
}

std::shared_ptr<const AudioClip> ClipSynth::Explosion() {
  Buffer b(1.2, false);
  b.AddNoise({.start = 0, .seconds = 1.2, .amp = 1.0, .attack = 0.003, .decay = 3.5, .cutoff = 1800, .cutoffEnd = 200, .seed = 47});
  b.AddTone({.start = 0, .seconds = 0.9, .hz = 90, .hzEnd = 35, .wave = Wave::Sine, .amp = 0.8, .attack = 0.003, .release = 0.2, .decay = 4});
  return b.Finish("explosion", 0.8f);
}

std::shared_ptr<const AudioClip> ClipSynth::Upgrade() {
  auto c = Melody("upgrade", {{72, 0.5f}, {76, 0.5f}, {79, 0.5f}, {84, 1.5f}}, 480.0f, Wave::Square, 0.5f);
  return c;
}

std::shared_ptr<const AudioClip> ClipSynth::GateUp() {
  Buffer b(0.3, false);
  b.AddTone({.start = 0, .seconds = 0.3, .hz = 440, .hzEnd = 1320, .wave = Wave::Triangle, .amp = 0.8, .attack = 0.005, .release = 0.08});
  return b.Finish("gate_up", 0.55f);
}

std::shared_ptr<const AudioClip> ClipSynth::GateDown() {
  Buffer b(0.35, false);
  b.AddTone({.start = 0, .seconds = 0.35, .hz = 660, .hzEnd = 180, .wave = Wave::Saw, .amp = 0.8, .attack = 0.005, .release = 0.08});
  return b.Finish("gate_down", 0.55f);
}

std::shared_ptr<const AudioClip> ClipSynth::Spin() {
  // Ticks that slow down, like a wheel coming to rest.
  Buffer b(2.0, false);
  double t = 0.0, gap = 0.05;
  uint32_t seed = 53;
  while (t < 1.9) {
    b.AddTone({.start = t, .seconds = 0.025, .hz = 2200, .wave = Wave::Square, .amp = 0.6, .attack = 0.001, .release = 0.01, .decay = 120});
    b.AddNoise({.start = t, .seconds = 0.01, .amp = 0.3, .decay = 300, .cutoff = 7000, .seed = seed++});
    t += gap;
    gap *= 1.09;
  }
  return b.Finish("spin", 0.5f);
}

std::shared_ptr<const AudioClip> ClipSynth::Fanfare(int variant) {
  double up = (variant % 4) * 2.0;
  double beat = 60.0 / 150.0;
  Buffer b(beat * 7.5, false);
  AddNotes(b, {{72, 0.5f}, {76, 0.5f}, {79, 0.5f}, {84, 1.0f}, {79, 0.5f}, {84, 3.0f}}, 0.0, beat,
           variant % 2 ? Wave::Triangle : Wave::Square, 0.6, up);
  for (int n : {64, 67, 72}) AddNotes(b, {{-1, 3.0f}, {n, 3.0f}}, 0.0, beat, Wave::Triangle, 0.25, up);
  return b.Finish("fanfare" + std::to_string(variant), 0.7f);
}

std::shared_ptr<const AudioClip> ClipSynth::LoseJingle(int variant) {
  double down = -(variant % 4) * 2.0;
  double beat = 60.0 / 110.0;
  Buffer b(beat * 6.0, false);
  double t = 0.0;
  for (int n : {67, 66, 65}) {
    b.AddTone({.start = t, .seconds = beat, .hz = MidiToHz(static_cast<float>(n + down)), .hzEnd = MidiToHz(static_cast<float>(n + down - 0.5)),
               .wave = Wave::Saw, .amp = 0.6, .attack = 0.01, .release = 0.08});
    t += beat;
  }
  b.AddTone({.start = t, .seconds = beat * 3.0, .hz = MidiToHz(static_cast<float>(64 + down)), .hzEnd = MidiToHz(static_cast<float>(62 + down)),
             .wave = Wave::Saw, .amp = 0.6, .attack = 0.01, .release = 0.5, .decay = 0.8});
  b.AddTone({.start = t, .seconds = beat * 3.0, .hz = MidiToHz(static_cast<float>(40 + down)), .wave = Wave::Triangle, .amp = 0.4, .attack = 0.01,
             .release = 0.5, .decay = 0.8});
  return b.Finish("lose" + std::to_string(variant), 0.7f);
}

float ClipSynth::MusicLoopLength(int variant, int bars) {
  double beat = 60.0 / StyleOf(variant).bpm;
  return static_cast<float>(std::lround(std::max(bars, 1) * 4 * beat * kRate) / kRate);
}

std::shared_ptr<const AudioClip> ClipSynth::MusicLoop(int variant, int bars) {
  bars = std::max(bars, 1);
  const LoopStyle style = StyleOf(variant);
  const double beat = 60.0 / style.bpm;
  Buffer b(bars * 4 * beat, true);
  static const int kProgression[4] = {0, 7, 9, 5};   // I V vi IV
  static const int kPentatonic[5] = {0, 2, 4, 7, 9};  // major pentatonic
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
      if (r > 0.75f) continue;
      degree = std::clamp(degree + static_cast<int>(std::lround(r * 2.0f)), 0, 9);
      int midi = style.root + 12 + kPentatonic[degree % 5] + 12 * (degree / 5);
      b.AddTone({.start = barStart + e * beat * 0.5, .seconds = beat * 0.45, .hz = MidiToHz(static_cast<float>(midi)),
                 .wave = variant % 2 ? Wave::Square : Wave::Triangle, .amp = 0.3, .attack = 0.005, .release = 0.04, .decay = 3.0});
    }
    // Drums: a kick on beats 1 and 3, a hat on the off-beats.
    for (int q = 0; q < 4; ++q) {
      double t = barStart + q * beat;
      if (q % 2 == 0) b.AddTone({.start = t, .seconds = 0.16, .hz = 130, .hzEnd = 40, .wave = Wave::Sine, .amp = 0.7, .attack = 0.001, .release = 0.04, .decay = 18});
      b.AddNoise({.start = t + beat * 0.5, .seconds = 0.04, .amp = 0.15, .decay = 90, .cutoff = 8000,
                  .seed = 97u + static_cast<uint32_t>(bar * 4 + q)});
    }
  }
  return b.Finish("music" + std::to_string(variant), 0.7f);
}

}  // namespace engine
