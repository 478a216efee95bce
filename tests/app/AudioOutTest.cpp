// The program is heard: a run with a renderer opens the real audio device, here on SDL's
// disk driver, and what it writes is the game's music and effects, silenced by the settings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/App.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "game/boot/GameBoot.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

class AudioOutTest : public hdtest::EngineFixture {
 protected:
  // Runs the offscreen program for `frames` and answers the RMS of the samples it wrote.
  double PlayAndMeasure(int frames, size_t* samples) {
    fs::path out = DataDir() / "audio.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    app::AppOptions o;
    o.screenshot = (DataDir() / "shot.png").string();
    o.frames = frames;
    o.dataDir = (DataDir() / "save").string();
    const app::Content content = [](engine::Engine& e, const app::AppOptions& opt) {
      GameBootOptions boot;
      boot.dataDir = opt.dataDir;
      ASSERT_TRUE(GameBoot::Start(e, boot));
    };
    EXPECT_EQ(app::Run(o, content), 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(out, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    // The mixer's output format: signed 16-bit samples.
    const auto* s = reinterpret_cast<const int16_t*>(bytes.data());
    *samples = bytes.size() / 2;
    double sum = 0;
    for (size_t i = 0; i < *samples; ++i) sum += static_cast<double>(s[i]) * s[i];
    return *samples ? std::sqrt(sum / static_cast<double>(*samples)) : 0.0;
  }
};

TEST_F(AudioOutTest, TheGameIsHeardAndTheSettingsSilenceIt) {
  size_t samples = 0;
  double rms = PlayAndMeasure(240, &samples);
  EXPECT_GT(samples, 44100u / 4) << "the device wrote a quarter of a second at least";
  EXPECT_GT(rms, 300.0) << "the lobby music plays";

  {
    engine::SqliteSettingsStore store(engine::DataFolder::SettingsPath(DataDir() / "save"));
    store.SetInt("SoundSetting", 0);
    store.SetInt("MusicSetting", 0);
  }
  rms = PlayAndMeasure(240, &samples);
  EXPECT_GT(samples, 44100u / 4);
  EXPECT_EQ(rms, 0.0) << "music and effects off: nothing is heard";
}

}  // namespace
