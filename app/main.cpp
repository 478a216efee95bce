#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Engine.h"
#include "game/content/GameBoot.h"

// hordedash [--headless] [--frames N] [--status] [--data DIR] [--seed S]
int main(int argc, char** argv) {
  GameBootOptions options;
  long frames = 600;
  bool status = false;
  unsigned long long seed = 1;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--headless") continue;
    else if (a == "--frames") frames = std::strtol(next(), nullptr, 10);
    else if (a == "--status") status = true;
    else if (a == "--data") options.dataDir = next();
    else if (a == "--seed") seed = std::strtoull(next(), nullptr, 10);
    else {
      std::fprintf(stderr, "unknown option %s\n", a.c_str());
      return 2;
    }
  }
  engine::Engine e(seed);
  if (!GameBoot::Start(e, options)) return 1;
  for (long f = 0; f < frames; ++f) e.Tick(1.0f / 60.0f);
  if (status) std::fputs(GameBoot::Status(e).c_str(), stdout);
  return 0;
}
