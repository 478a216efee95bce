// hordedash: the window build, headless runs and offscreen screenshots.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <filesystem>
#include "app/App.h"
#include "app/AutoplayRun.h"
#include "app/Content.h"
#include "app/PressPlay.h"
#include "engine/core/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/services/AnalyticsQueue.h"
#include "game/boot/GameBoot.h"

namespace {

// The autoplay and window paths both get their boot options here, so a new field set here reaches
// both. openUrls is derived: true only when the run is not headless and no screenshot is asked
// for.
GameBootOptions BootOptions(const app::AppOptions& o) {
  GameBootOptions boot;
  boot.dataDir = o.dataDir;
  boot.assetsDir = o.assetsDir;
  boot.offline = o.offline;
  boot.ads = o.ads;
  boot.adsSeed = o.seed;
  boot.adsConfig = o.adsConfig;
  boot.servicesFile = o.servicesFile;
  boot.language = o.language;
  boot.openUrls = !o.headless && o.screenshot.empty();
  return boot;
}

// What the game has reported and not yet delivered, oldest first.
int PrintEvents(const app::AppOptions& o) {
  const auto folder = engine::DataFolder::Resolve(o.dataDir, GameBootOptions::kOrganisation, GameBootOptions::kApplication);
  const auto file = GameBoot::EventsPath(folder);
  std::error_code ec;
  // No file means nothing is waiting, which is a success with no output; the error_code form keeps
  // a failed lookup from throwing.
  if (!std::filesystem::exists(file, ec)) return 0;
  engine::AnalyticsQueue queue;
  std::string why;
  if (!queue.OpenReadOnly(file, why)) {
    std::fprintf(stderr, "hordedash: %s: %s\n", file.c_str(), why.c_str());
    return 1;
  }
  // One JSON object per line. The event text goes in unquoted and unescaped, so it has to be valid
  // JSON already.
  for (const auto& row : queue.Peek(static_cast<size_t>(-1) / 2, static_cast<size_t>(-1)))
    std::printf("{\"seq\":%lld,\"created_ms\":%lld,\"event\":%s}\n", static_cast<long long>(row.id), static_cast<long long>(row.createdMs),
                row.json.c_str());
  return 0;
}

}  // namespace

// The first mode that matches wins: help, then events, autoplay, the test scene and last the game.
// Exit code 2 means a bad command line, with the usage on stderr; asked-for help goes to stdout
// with 0.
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
  if (options->events) return PrintEvents(*options);
  if (options->autoplay > 0) {
    // Hands Start's result back to the autoplay run, unlike the window's content below, which ends
    // the process itself.
    auto boot = [](engine::Engine& e, const app::AppOptions& o) { return GameBoot::Start(e, BootOptions(o)); };
    auto stop = [](engine::Engine& e, const app::AppOptions&) { GameBoot::Stop(e); };
    return app::AutoplayRun::Run(std::make_unique<app::AutoplayRun>(*options, boot, stop, GameBoot::StatusFields));
  }
  const app::Content content = [](engine::Engine& e, const app::AppOptions& o) {
    // The content callback returns nothing, so a failed start can only be reported by leaving with
    // code 1. PressPlay is attached after Start has succeeded.
    if (!GameBoot::Start(e, BootOptions(o))) {
      std::fprintf(stderr, "hordedash: the game could not start (see the messages above)\n");
      std::exit(1);
    }
    if (o.run) app::PressPlay::Attach(e);
  };
  // The test scene never starts GameBoot, so it gets neither its status fields nor its stop.
  if (options->testScene) return app::Run(*options, app::BuildTestScene, {});
  return app::Run(*options, content, GameBoot::StatusFields, [](engine::Engine& e, const app::AppOptions&) { GameBoot::Stop(e); });
}
