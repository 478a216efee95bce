// The program is heard: a run with a renderer opens the real audio device, here on SDL's
// disk driver, and what it writes is the game's music and effects, silenced by the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "engine/ui/Button.h"
#include "game/boot/GameBoot.h"
#include "game/control/GameManager.h"
#include "game/screens/UIUpgrade.h"
#include "game/screens/UiController.h"
#include "game/screens/UiMainLobby.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// Presses the lobby's upgrade buttons at the given frames, as a player's taps would.
class UpgradePresser : public engine::Behaviour {
 public:
  std::vector<int> at;
  void Update() override {
    ++frame_;
    for (int f : at)
      if (f == frame_)
        if (GameManager* gm = GameManager::Instance())
          if (UiMainLobby* lobby = gm->GetUiController()->UiMainLobby.Get())
            if (UIUpgrade* up = lobby->GetComponent<UIUpgrade>()) {
              if (auto* b = up->btnCount.Get()) b->Press();
              if (auto* b = up->btnPower.Get()) b->Press();
            }
  }

 private:
  int frame_ = 0;
};

class AudioOutTest : public hdtest::EngineFixture {
 protected:
  std::vector<int> pressAt;  // frames at which both upgrades are pressed
  std::vector<int16_t> written;

  // Runs the offscreen program for `frames` and answers the RMS of the samples it wrote.
  double PlayAndMeasure(int frames, size_t* samples) {
    fs::path out = DataDir() / "audio.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    app::AppOptions o;
    o.screenshot = (DataDir() / "shot.png").string();
    o.frames = frames;
    o.dataDir = (DataDir() / "save").string();
    const std::vector<int> presses = pressAt;
    const app::Content content = [presses](engine::Engine& e, const app::AppOptions& opt) {
      GameBootOptions boot;
      boot.dataDir = opt.dataDir;
      ASSERT_TRUE(GameBoot::Start(e, boot));
      if (!presses.empty()) e.CreateGameObject("Presser")->AddComponent<UpgradePresser>()->at = presses;
    };
    EXPECT_EQ(app::Run(o, content), 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(out, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    // The mixer's output format: signed 16-bit samples.
    const auto* s = reinterpret_cast<const int16_t*>(bytes.data());
    *samples = bytes.size() / 2;
    written.assign(s, s + *samples);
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

// The busiest moment of the lobby: music on, both upgrades pressed twice in a row (the button,
// the upgrade's cheer and the new monster's call over the music). The mix keeps headroom: no
// sample reaches full scale.
TEST_F(AudioOutTest, UpgradePressesOverTheMusicNeverClip) {
  {
    engine::SqliteSettingsStore store(engine::DataFolder::SettingsPath(DataDir() / "save"));
    store.SetInt("GOLD", 1000000);
    GameBoot::SaveAtNormalLevel(store, 4);  // the upgrades are offered
  }
  pressAt = {420, 422, 424, 426};
  size_t samples = 0;
  const double rms = PlayAndMeasure(600, &samples);
  ASSERT_GT(samples, 44100u) << "a second at least was written";
  EXPECT_GT(rms, 300.0) << "it is heard";
  size_t clipped = 0;
  for (int16_t v : written) clipped += (v >= 32767 || v <= -32767) ? 1 : 0;
  int peak = 0;
  for (int16_t v : written) peak = std::max(peak, std::abs(static_cast<int>(v)));
  std::printf("clipped samples: %zu of %zu, rms %.0f, peak %d\n", clipped, samples, rms, peak);
  EXPECT_EQ(clipped, 0u);
}

}  // namespace
