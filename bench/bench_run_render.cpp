// The worst-case run (see RunScene.h) drawn on the offscreen driver at the window's 540 x 960:
// milliseconds per rendered frame (each frame finished by the driver before the clock stops),
// draw calls, and heap allocations per steady frame, in 5 rounds of 30 frames. Goals: a median
// of at most 16 ms, at most 80 draw calls, no allocation.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "AllocCounter.h"
#include "Goal.h"
#include "ProfileZone.h"
#include "RunScene.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderSystem.h"
#include "game/crowd/CameraController.h"

int main() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Log::SetEnabled(false);
  engine::Engine e(7);
  engine::GraphicsOptions go;
  go.visible = false;
  go.vsync = false;
  std::string err;
  auto gfx = engine::GraphicsContext::Create(go, &err);
  if (!gfx) {
    std::fprintf(stderr, "bench_run_render: %s\n", err.c_str());
    return 1;
  }
  e.screen().width = gfx->drawableWidth();
  e.screen().height = gfx->drawableHeight();
  auto& renderer = e.GetSystem<engine::RenderSystem>();
  std::string label;
  if (std::string why = hdbench::SetUpRun(e, &label); !why.empty()) {
    std::fprintf(stderr, "bench_run_render: %s\n", why.c_str());
    return 1;
  }
  std::vector<double> ms;
  long long allocs = 0, frames = 0;
  int drawCalls = 0, triangles = 0;
  HD_PROFILE_BEGIN();
  for (int round = 0; round < 5; ++round) {
    long long before = hdbench::Allocations();
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < 30; ++f) {
      e.Tick(1.0f / 60.0f);
      gfx->Finish();
      drawCalls = std::max(drawCalls, renderer.stats().drawCalls);
      triangles = std::max(triangles, renderer.stats().triangles);
    }
    auto t1 = std::chrono::steady_clock::now();
    allocs += hdbench::Allocations() - before;
    frames += 30;
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count() / 30.0);
  }
  HD_PROFILE_END();
  auto s = hdbench::SpreadOf(ms);
  const double perFrame = static_cast<double>(allocs) / static_cast<double>(frames);
  std::printf("rendered run frame on %s at %dx%d (%s): min %.1f / median %.1f / max %.1f ms, %d draw calls, %d triangles, %.2f allocations per frame\n",
              label.c_str(), gfx->drawableWidth(), gfx->drawableHeight(), gfx->description().c_str(), s.min, s.median, s.max, drawCalls,
              triangles, perFrame);
  hdbench::Goal("rendered run frame time (median)", s.median, true, 16, "ms");
  hdbench::Goal("rendered run frame draw calls", drawCalls, true, 80, "calls");
  hdbench::Goal("rendered run frame allocations", perFrame, true, 0, "per frame");
  return 0;
}
