#pragma once
// What every synthesised clip must be: mono at the synth's rate, of a sensible length,
// audible but not clipping, finite, and the same every time it is made.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"

namespace hdtest {

using Clip = std::shared_ptr<const engine::AudioClip>;

struct ClipPreset {
  const char* name;
  std::function<Clip()> make;
  float minSeconds, maxSeconds;
  friend void PrintTo(const ClipPreset& p, std::ostream* os) { *os << p.name; }
};

inline void ExpectSoundClip(const ClipPreset& p) {
  Clip a = p.make();
  Clip b = p.make();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->frequency(), engine::ClipSynth::kFrequency);
  EXPECT_EQ(a->channels(), 1);
  EXPECT_GE(a->length(), p.minSeconds);
  EXPECT_LE(a->length(), p.maxSeconds);
  EXPECT_FALSE(a->name().empty());
  double energy = 0.0;
  for (float v : a->data()) {
    ASSERT_TRUE(std::isfinite(v));
    energy += static_cast<double>(v) * v;
  }
  EXPECT_GT(a->Peak(), 0.2f);
  EXPECT_LE(a->Peak(), 0.95f);
  EXPECT_GT(std::sqrt(energy / static_cast<double>(a->data().size())), 0.01);
  EXPECT_TRUE(a->data() == b->data());
}

}  // namespace hdtest
