/*
 * Runs one shared check over a table of the game's generated sounds, then compares the samples of
 * some numbered variants. Each table row becomes a test of its own, so a failure names the clip.
 */
#include "game/audio/GameClips.h"
#include "support/ClipCheck.h"

namespace {

using hdtest::ClipPreset;

// The name becomes part of the test name, so it has to be unique and made of letters, digits or
// underscores. The lambda builds the clip on demand, which lets the check ask for it more than
// once.
const ClipPreset kClips[] = {
    {"Click", [] { return GameClips::Click(); }, 0.01f, 0.1f},
    {"Coin", [] { return GameClips::Coin(); }, 0.1f, 0.6f},
    {"Whoosh", [] { return GameClips::Whoosh(); }, 0.2f, 1.0f},
    {"Hit0", [] { return GameClips::Hit(0); }, 0.05f, 0.3f},
    {"Hit3", [] { return GameClips::Hit(3); }, 0.05f, 0.3f},
    {"Explosion", [] { return GameClips::Explosion(); }, 0.5f, 2.0f},
    {"Upgrade", [] { return GameClips::Upgrade(); }, 0.1f, 1.0f},
    {"GateUp", [] { return GameClips::GateUp(); }, 0.1f, 0.6f},
    {"GateDown", [] { return GameClips::GateDown(); }, 0.1f, 0.6f},
    {"Spin", [] { return GameClips::Spin(); }, 1.0f, 3.0f},
    {"Fanfare0", [] { return GameClips::Fanfare(0); }, 1.0f, 4.0f},
    {"Fanfare1", [] { return GameClips::Fanfare(1); }, 1.0f, 4.0f},
    {"Lose0", [] { return GameClips::LoseJingle(0); }, 1.0f, 4.0f},
    {"Lose1", [] { return GameClips::LoseJingle(1); }, 1.0f, 4.0f},
};

class GameClip : public ::testing::TestWithParam<ClipPreset> {};

TEST_P(GameClip, IsAudibleInRangeAndTheSameEveryTime) { hdtest::ExpectSoundClip(GetParam()); }

INSTANTIATE_TEST_SUITE_P(All, GameClip, ::testing::ValuesIn(kClips), [](const auto& info) { return std::string(info.param.name); });

TEST(GameClips, VariantsSoundDifferent) {
  // Compares the sample data itself, so two separate clips with equal content would fail.
  EXPECT_FALSE(GameClips::Hit(0)->data() == GameClips::Hit(1)->data());
  EXPECT_FALSE(GameClips::Fanfare(0)->data() == GameClips::Fanfare(1)->data());
}

}  // namespace
