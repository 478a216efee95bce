// Every shipped level played by the bot and drawn on the offscreen driver at 540 x 960 (see
// LevelFrames.h; each frame finished by the driver before the clock stops): each level's median
// and worst run frame, and the allocations of run frames. Goals: in every level the worst frame
// at most 1.5x that level's median, no allocation in a run frame.
//
// HD_BENCH_LEVELS=a-b (or one number) plays only those levels; HD_BENCH_REPLAYS (1) replays: all
// 50 levels drawn take about 20 minutes on the software driver.
#include <cstdlib>
#include <string>

#include "LevelFrames.h"
#include "engine/core/Log.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderSystem.h"

int main() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Log::SetEnabled(false);
  int first = 1, last = 50;
  if (const char* s = std::getenv("HD_BENCH_LEVELS")) {
    std::string v = s;
    auto dash = v.find('-');
    first = std::clamp(std::atoi(v.substr(0, dash).c_str()), 1, 50);
    last = dash == std::string::npos ? first : std::clamp(std::atoi(v.substr(dash + 1).c_str()), first, 50);
  }
  const char* rp = std::getenv("HD_BENCH_REPLAYS");
  const int replays = std::max(rp ? std::atoi(rp) : 1, 1);
  engine::GraphicsOptions go;
  go.visible = false;
  go.vsync = false;
  std::string err;
  auto gfx = engine::GraphicsContext::Create(go, &err);
  if (!gfx) {
    std::fprintf(stderr, "bench_level_render: %s\n", err.c_str());
    return 1;
  }
  auto prepare = [&](engine::Engine& e) {
    e.screen().width = gfx->drawableWidth();
    e.screen().height = gfx->drawableHeight();
    e.GetSystem<engine::RenderSystem>();
  };
  auto finish = [&](engine::Engine&) { gfx->Finish(); };
  std::vector<hdbench::LevelFrames> levels;
  for (int k = first; k <= last; ++k) levels.push_back(hdbench::PlayLevel(k, replays, prepare, finish));
  std::printf("drawn at %dx%d (%s)\n", gfx->drawableWidth(), gfx->drawableHeight(), gfx->description().c_str());
  return hdbench::ReportLevels("rendered run", levels, 1.5);
}
