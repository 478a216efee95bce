#pragma once
// Command line of `hordedash`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The game time of one frame where no clock paces the run (headless, offscreen, autoplay), and
// of a window's first frame.
inline constexpr float kFixedFrame = 1.0f / 60.0f;

struct AppOptions {
  bool headless = false;
  std::string screenshot;  // write the last frame here (offscreen rendering)
  int frames = -1;         // frames to run; -1: until the window closes (headless: kHeadlessFrames, screenshot: kScreenshotFrames)
  std::string dataDir;     // empty: the user's data folder
  std::string assetsDir;   // empty: $HORDEDASH_ASSETS, else beside the executable
  uint64_t seed = 1;
  bool offline = false;
  std::string language;                   // --lang CODE: this run's language ("de", "pt-BR"); empty: the stored choice
  bool ads = true;                        // the local ad network (--no-ads leaves it out)
  std::string servicesFile;               // --services FILE: service settings over the shipped and saved ones
  bool events = false;                    // --events: print the event queue of the data folder and stop
  std::string adsConfig;                  // its configuration file (--ads FILE); empty: <data>/ad_network.json when present
  int fps = 60;                           // frame-rate cap of the window
  int windowWidth = 0, windowHeight = 0;  // --window WxH (also the --screenshot's size); 0: 540x960 or the kept place
  bool status = false;
  int autoplay = 0;        // levels the bot plays (headless), 0: no bot
  bool testScene = false;  // show the renderer's test scene instead of the game
  bool overlay = false;    // the developer overlay open from the first frame (a window; a --screenshot is then the window's)
  bool run = false;        // PLAY pressed as soon as the lobby takes a tap
  bool help = false;

  static constexpr int kHeadlessFrames = 600;
  static constexpr int kScreenshotFrames = 30;
  // The number of frames this run lasts, or -1 for as long as the window is open.
  int FrameBudget() const;
};

// Null with the reason in `error` for an unknown flag, a missing or malformed value, or
// conflicting flags (--headless with --screenshot).
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string* error);
std::string AppUsage();

}  // namespace app
