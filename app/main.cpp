// hordedash: the window build, headless runs and offscreen screenshots.
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string err;
  auto options = app::ParseAppOptions(args, &err);
  if (!options) {
    std::fprintf(stderr, "hordedash: %s\n%s", err.c_str(), app::AppUsage().c_str());
    return 2;
  }
  if (options->help) {
    std::printf("%s", app::AppUsage().c_str());
    return 0;
  }
  // The content to show: the test scene until the game's boot takes its place.
  const app::Content content = app::BuildTestScene;
  return app::Run(*options, content);
}
