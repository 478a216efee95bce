// Headless autoplay speed: the bot plays ten levels from a fresh save, as `hordedash --headless
// --autoplay 10` does; game seconds simulated per wall second, over 5 runs. Goal: at least 600x
// real time (median), so that the whole-game balance checks stay cheap.
#include <chrono>
#include <cstdio>
#include <memory>

#include "Goal.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/MemorySettingsStore.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/boot/GameBoot.h"

int main() {
  engine::Log::SetEnabled(false);
  std::vector<double> speed;
  for (int run = 0; run < 5; ++run) {
    auto t0 = std::chrono::steady_clock::now();
    engine::Engine e(1);
    e.screen().width = 540;
    e.screen().height = 960;
    e.Provide<engine::SettingsStore>(std::make_shared<engine::MemorySettingsStore>());
    if (!GameBoot::Start(e, {})) {
      std::fprintf(stderr, "bench_autoplay: the game did not start\n");
      return 1;
    }
    AutoplayBot bot(e);
    while (bot.levelsDone() < 10 && !bot.stuck()) {
      bot.Step();
      e.Tick(1.0f / 60.0f);
    }
    auto t1 = std::chrono::steady_clock::now();
    if (bot.stuck()) {
      std::fprintf(stderr, "bench_autoplay: the bot got stuck: %s\n", bot.stuckReason().c_str());
      return 1;
    }
    speed.push_back(e.time().time() / std::chrono::duration<double>(t1 - t0).count());
  }
  auto s = hdbench::SpreadOf(speed);
  std::printf("headless autoplay of 10 levels: min %.0fx / median %.0fx / max %.0fx real time\n", s.min, s.median, s.max);
  hdbench::Goal("headless autoplay speed (median)", s.median, false, 600, "x real time");
  return 0;
}
