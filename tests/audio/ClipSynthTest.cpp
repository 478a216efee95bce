#include <cmath>
#include <functional>

#include "engine/audio/ClipSynth.h"
#include "support/EngineFixture.h"

namespace {

using engine::AudioClip;
using engine::ClipSynth;
using Clip = std::shared_ptr<const AudioClip>;

struct Preset {
  const char* name;
  std::function<Clip()> make;
  float minSeconds, maxSeconds;
  friend void PrintTo(const Preset& p, std::ostream* os) { *os << p.name; }
};

const Preset kPresets[] = {
    {"Click", [] { return ClipSynth::Click(); }, 0.01f, 0.1f},
    {"Coin", [] { return ClipSynth::Coin(); }, 0.1f, 0.6f},
    {"Whoosh", [] { return ClipSynth::Whoosh(); }, 0.2f, 1.0f},
    {"Hit0", [] { return ClipSynth::Hit(0); }, 0.05f, 0.3f},
    {"Hit3", [] { return ClipSynth::Hit(3); }, 0.05f, 0.3f},
    {"Explosion", [] { return ClipSynth::Explosion(); }, 0.5f, 2.0f},
    {"Upgrade", [] { return ClipSynth::Upgrade(); }, 0.1f, 1.0f},
    {"GateUp", [] { return ClipSynth::GateUp(); }, 0.1f, 0.6f},
    {"GateDown", [] { return ClipSynth::GateDown(); }, 0.1f, 0.6f},
    {"Spin", [] { return ClipSynth::Spin(); }, 1.0f, 3.0f},
    {"Fanfare0", [] { return ClipSynth::Fanfare(0); }, 1.0f, 4.0f},
    {"Fanfare1", [] { return ClipSynth::Fanfare(1); }, 1.0f, 4.0f},
    {"Lose0", [] { return ClipSynth::LoseJingle(0); }, 1.0f, 4.0f},
    {"Lose1", [] { return ClipSynth::LoseJingle(1); }, 1.0f, 4.0f},
    {"Music0", [] { return ClipSynth::MusicLoop(0); }, 4.0f, 12.0f},
    {"Music1", [] { return ClipSynth::MusicLoop(1); }, 4.0f, 12.0f},
    {"Music2", [] { return ClipSynth::MusicLoop(2, 2); }, 2.0f, 6.0f},
    {"Melody", [] { return ClipSynth::Melody("m", {{60, 1}, {-1, 1}, {64, 2}}, 120.0f); }, 1.99f, 2.01f},
    {"Tone", [] { return ClipSynth::Tone("t", 440.0f, 0.25f); }, 0.249f, 0.251f},
};

class ClipSynthPreset : public ::testing::TestWithParam<Preset> {};

TEST_P(ClipSynthPreset, IsAudibleInRangeAndTheSameEveryTime) {
  Clip a = GetParam().make();
  Clip b = GetParam().make();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->frequency(), ClipSynth::kFrequency);
  EXPECT_EQ(a->channels(), 1);
  EXPECT_GE(a->length(), GetParam().minSeconds);
  EXPECT_LE(a->length(), GetParam().maxSeconds);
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

INSTANTIATE_TEST_SUITE_P(All, ClipSynthPreset, ::testing::ValuesIn(kPresets), [](const auto& info) { return std::string(info.param.name); });

TEST(ClipSynth, VariantsSoundDifferent) {
  EXPECT_FALSE(ClipSynth::Hit(0)->data() == ClipSynth::Hit(1)->data());
  EXPECT_FALSE(ClipSynth::Fanfare(0)->data() == ClipSynth::Fanfare(1)->data());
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
    float inside = 0.0f;
    for (size_t i = 1; i < d.size(); ++i) inside = std::max(inside, std::fabs(d[i] - d[i - 1]));
    EXPECT_LE(std::fabs(d.front() - d.back()), inside);
    // Kicks fold their tails onto the start: the loop does not begin in silence.
    EXPECT_GT(std::fabs(d[100]), 1e-4f);
  }
}

TEST(ClipSynth, MidiNotesMapToPitch) {
  EXPECT_FLOAT_EQ(ClipSynth::MidiToHz(69), 440.0f);
  EXPECT_NEAR(ClipSynth::MidiToHz(60), 261.626f, 1e-3f);
  EXPECT_NEAR(ClipSynth::MidiToHz(81), 880.0f, 1e-3f);
}

TEST(AudioClip, ConvertsToPcm16AndRefusesBadFormats) {
  engine::Log::Capture log;
  AudioClip c("c", {0.0f, 0.5f, -1.0f, 2.0f, NAN}, 8000, 1);
  EXPECT_EQ(c.ToPcm16(), (std::vector<int16_t>{0, 16384, -32767, 32767, 0}));
  AudioClip stereo("s", {0.1f, 0.2f, 0.3f}, 8000, 2);
  EXPECT_EQ(stereo.samples(), 1u);
  EXPECT_FLOAT_EQ(stereo.length(), 1.0f / 8000.0f);
  AudioClip bad("b", {0.1f}, 0, 1);
  EXPECT_EQ(bad.samples(), 0u);
  EXPECT_EQ(bad.length(), 0.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad format"));
}

}  // namespace
