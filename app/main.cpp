// hordedash: the window build, headless runs and offscreen screenshots.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Content.h"
#include "game/content/GameBoot.h"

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
  const app::Content content = [](engine::Engine& e, const app::AppOptions& o) {
    GameBootOptions boot;
    boot.dataDir = o.dataDir;
    if (!GameBoot::Start(e, boot)) {
      std::fprintf(stderr, "hordedash: the game could not start (see the messages above)\n");
      std::exit(1);
    }
  };
  if (options->testScene) return app::Run(*options, app::BuildTestScene, {});
  return app::Run(*options, content, GameBoot::StatusFields);
}
