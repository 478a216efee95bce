/*
 * Checks that synthesised clips are audible, repeatable and of the right length, that music loops
 * join cleanly, and that samples are drawn only when first read. A preset table feeds one shared
 * check, while the other tests each pin one rule of ClipSynth or AudioClip. The AudioClip tests
 * also cover input that is too short, out of range or of an impossible format.
 */
#include <cmath>
#include <functional>

#include "engine/audio/ClipSynth.h"
#include "support/ClipCheck.h"
#include "support/EngineFixture.h"

namespace {

using engine::AudioClip;
using engine::ClipSynth;
using Clip = hdtest::Clip;

using hdtest::ClipPreset;

// Each row holds a test name, a maker and the shortest and longest length accepted, in seconds.
// The melody's 1 + 1 + 2 beats at 120 a minute take 2 s, hence 1.99 to 2.01.
const ClipPreset kPresets[] = {
    {"Music0", [] { return ClipSynth::MusicLoop(0); }, 4.0f, 12.0f},
    {"Music1", [] { return ClipSynth::MusicLoop(1); }, 4.0f, 12.0f},
    {"Music2", [] { return ClipSynth::MusicLoop(2, 2); }, 2.0f, 6.0f},
    {"Melody", [] { return ClipSynth::Melody("m", {{60, 1}, {-1, 1}, {64, 2}}, 120.0f); }, 1.99f, 2.01f},
    {"Tone", [] { return ClipSynth::Tone("t", 440.0f, 0.25f); }, 0.249f, 0.251f},
    {"Sketch", [] {
       // The tone covers 0 to 0.2 s and the noise 0.1 to 0.3 s, so they overlap and together fill
       // the sketch.
       ClipSynth::Sketch b(0.3, false);
       b.AddTone({.start = 0, .seconds = 0.2, .hz = 440, .hzEnd = 880});
       b.AddNoise({.start = 0.1, .seconds = 0.2, .seed = 5});
       return b.Finish("sketch", 0.6f);
     }, 0.29f, 0.31f},
};

class ClipSynthPreset : public ::testing::TestWithParam<ClipPreset> {};

TEST_P(ClipSynthPreset, IsAudibleInRangeAndTheSameEveryTime) { hdtest::ExpectSoundClip(GetParam()); }

// The preset's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(All, ClipSynthPreset, ::testing::ValuesIn(kPresets), [](const auto& info) { return std::string(info.param.name); });

TEST(ClipSynth, VariantsSoundDifferent) {
  EXPECT_FALSE(ClipSynth::MusicLoop(0)->data() == ClipSynth::MusicLoop(1)->data());
  EXPECT_FALSE(ClipSynth::MusicLoop(1)->data() == ClipSynth::MusicLoop(2)->data());
}

TEST(ClipSynth, MusicLoopsAreWholeBarsAndJoinWithoutAClick) {
  for (int variant = 0; variant < 4; ++variant) {
    SCOPED_TRACE(variant);
    Clip c = ClipSynth::MusicLoop(variant, 4);
    EXPECT_FLOAT_EQ(c->length(), ClipSynth::MusicLoopLength(variant, 4));
    EXPECT_NEAR(ClipSynth::MusicLoopLength(variant, 8), 2.0f * ClipSynth::MusicLoopLength(variant, 4), 1e-3f);
    // The step from the last sample back to the first is no bigger than steps inside.
    const auto& d = c->data();
    // The largest jump between neighbouring samples is the yardstick: a seam no larger than that
    // does not stand out.
    float inside = 0.0f;
    for (size_t i = 1; i < d.size(); ++i) inside = std::max(inside, std::fabs(d[i] - d[i - 1]));
    EXPECT_LE(std::fabs(d.front() - d.back()), inside);
    // Kicks fold their tails onto the start: the loop does not begin in silence.
    EXPECT_GT(std::fabs(d[100]), 1e-4f);
  }
}

TEST(ClipSynth, MidiNotesMapToPitch) {
  // Twelve notes double the pitch: 81 is 12 above 69, so 880 Hz, and 60 is 9 below, so 440 x
  // 2^(-9/12) = 261.626 Hz.
  EXPECT_FLOAT_EQ(ClipSynth::MidiToHz(69), 440.0f);
  EXPECT_NEAR(ClipSynth::MidiToHz(60), 261.626f, 1e-3f);
  EXPECT_NEAR(ClipSynth::MidiToHz(81), 880.0f, 1e-3f);
}

// A drawn clip knows its length at once and draws its samples at the first read only: a run
// that never plays it (headless) never pays for it.
TEST(ClipSynth, ClipsAreDrawnAtTheirFirstRead) {
  ClipSynth::Sketch b(0.5, false);
  b.AddTone({.start = 0, .seconds = 0.4, .hz = 330});
  auto clip = b.Finish("later", 0.5f);
  EXPECT_FALSE(clip->made());
  EXPECT_EQ(clip->samples(), static_cast<size_t>(std::lround(0.5 * ClipSynth::kFrequency)));
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_FALSE(clip->made()) << "its length needs no samples";
  // Peak() is the first call that needs samples, so it draws them; 0.5 is the level given to
  // Finish.
  EXPECT_NEAR(clip->Peak(), 0.5f, 1e-6f);
  EXPECT_TRUE(clip->made());
  EXPECT_EQ(clip->data().size(), clip->samples());

  int calls = 0;
  // Four samples on two channels promise 8 values, but the maker returns 3, so five zeros are
  // added. Later reads must reuse the result and leave `calls` at 1.
  AudioClip shortMaker("short", 4, 8000, 2, [&calls] {
    ++calls;
    return std::vector<float>{0.1f, 0.2f, 0.3f};
  });
  EXPECT_EQ(shortMaker.samples(), 4u);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(shortMaker.data(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0, 0, 0, 0, 0})) << "padded with silence to its promised length";
  EXPECT_EQ(shortMaker.data().size(), 8u);
  EXPECT_EQ(calls, 1);
}

TEST(AudioClip, ConvertsToPcm16AndRefusesBadFormats) {
  engine::Log::Capture log;
  AudioClip c("c", {0.0f, 0.5f, -1.0f, 2.0f, NAN}, 8000, 1);
  // Full scale is 32767: 0.5 gives 16383.5, rounded to 16384, 2.0 is cut to 1.0, and NaN becomes
  // silence.
  EXPECT_EQ(c.ToPcm16(), (std::vector<int16_t>{0, 16384, -32767, 32767, 0}));
  // Three values on two channels make one whole sample; the odd one left over does not count.
  AudioClip stereo("s", {0.1f, 0.2f, 0.3f}, 8000, 2);
  EXPECT_EQ(stereo.samples(), 1u);
  EXPECT_FLOAT_EQ(stereo.length(), 1.0f / 8000.0f);
  // A frequency of 0 leaves the clip empty and logs an error, and its length is then 0 rather than
  // a division by zero.
  AudioClip bad("b", {0.1f}, 0, 1);
  EXPECT_EQ(bad.samples(), 0u);
  EXPECT_EQ(bad.length(), 0.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad format"));
}

}  // namespace
