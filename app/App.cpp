/*
 * Builds an engine, fills it through the caller's content function and drives it in one of three
 * ways: ticks with no graphics, ticks with a hidden context for a screenshot, or a window loop
 * that takes over both engine and context. The first two advance by kFixedFrame per tick, so their
 * game time does not depend on the machine's speed. There the stop function runs before the status
 * line is printed, so the line shows the state it leaves. Run returns 2 when start-up fails and 1
 * when a screenshot cannot be written.
 */
#include "app/App.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/WindowLoop.h"
#include "engine/audio/SdlMixerDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Network.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderSystem.h"

namespace app {

nlohmann::json StatusJson(engine::Engine& e, const AppOptions& o, const StatusFields& fields) {
  nlohmann::json j;
  j["frames"] = e.time().frameCount();
  j["time"] = e.time().time();
  j["seed"] = o.seed;
  j["offline"] = o.offline;
  j["objects"] = e.objectCount();
  j["scenes"] = e.scenes().sceneCount();
  engine::Scene* active = e.scenes().GetActiveScene();
  j["activeScene"] = active ? active->name() : "";
  // Without a render system the drawCalls key is absent altogether, while rendered is present
  // either way.
  if (auto* rs = e.FindSystem<engine::RenderSystem>()) {
    j["rendered"] = rs->available();
    j["drawCalls"] = rs->stats().drawCalls;
  } else {
    j["rendered"] = false;
  }
  // Runs last, so a content field with the same name as one above replaces it.
  if (fields) fields(e, j);
  return j;
}

void PrintStatus(engine::Engine& e, const AppOptions& o, const StatusFields& fields) {
  std::printf("%s\n", StatusJson(e, o, fields).dump().c_str());
  std::fflush(stdout);
}

int Run(const AppOptions& o, const Content& content, const StatusFields& statusFields, const Content& stop) {
  if (!o.dataDir.empty()) {
    // With an error code the call does not throw, and a folder that already exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(o.dataDir, ec);
    if (ec) {
      std::fprintf(stderr, "hordedash: cannot use data folder %s: %s\n", o.dataDir.c_str(), ec.message().c_str());
      return 2;
    }
  }
  auto engine = std::make_unique<engine::Engine>(o.seed);
  engine::Engine& e = *engine;
  // Reachability for everything that goes out: `--offline` switches it off.
  auto network = std::make_shared<engine::Network>();
  network->SetOffline(o.offline);
  e.Provide<engine::Network>(network);
  // Headless runs use the window's size, so that size-dependent gameplay behaves the same.
  e.screen().width = 540;
  e.screen().height = 960;
  const int budget = o.FrameBudget();

  if (o.headless) {
    content(e, o);
    for (int i = 0; i < budget; ++i) e.Tick(kFixedFrame);
    if (stop) stop(e, o);
    if (o.status) PrintStatus(e, o, statusFields);
    return 0;
  }

  // A shot with the overlay is the window's own: the overlay draws only there.
  const bool offscreen = !o.screenshot.empty() && !o.overlay;
  // SDL picks its video driver from this variable at video start-up, so it must be set before the
  // context is created.
  if (offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::GraphicsOptions go;
  go.title = "Horde Dash";
  go.visible = !offscreen;
  go.vsync = !offscreen;
  if (o.windowWidth > 0) go.width = o.windowWidth, go.height = o.windowHeight;
  std::string err;
  auto gfx = engine::GraphicsContext::Create(go, &err);
  if (!gfx) {
    std::fprintf(stderr, "hordedash: %s (use --headless to run without a display)\n", err.c_str());
    return 2;
  }
  e.screen().Letterbox(gfx->drawableWidth(), gfx->drawableHeight(), 9, 16);
  auto& renderer = e.GetSystem<engine::RenderSystem>();
  if (!renderer.available()) {
    std::fprintf(stderr, "hordedash: the renderer could not start on %s\n", gfx->description().c_str());
    return 2;
  }
  engine::Log::Debug("GL: " + gfx->description());
  // Every run with a renderer is heard; headless runs stay on the silent device.
  e.Provide<engine::AudioDevice>(engine::SdlMixerDevice::OpenOrSilent());
  content(e, o);

  // A budget of 0 still ticks once, so that there is a picture to save.
  if (offscreen) {
    // No window swaps here: without a wait now and then the driver keeps every frame's buffers.
    for (int i = 0; i < std::max(budget, 1); ++i) {
      e.Tick(kFixedFrame);
      // True after the 16th, 32nd and so on; the default 30 frames wait once, at i = 15.
      if (i % 16 == 15) gfx->Finish();
    }
    if (!renderer.SaveScreenshot(o.screenshot, &err)) {
      std::fprintf(stderr, "hordedash: screenshot failed: %s\n", err.c_str());
      return 1;
    }
    if (stop) stop(e, o);
    if (o.status) PrintStatus(e, o, statusFields);
    return 0;
  }

  // The loop owns the engine and the context from here, so e and renderer must not be used after
  // this call.
  return WindowLoop::Run(std::make_unique<WindowLoop>(std::move(engine), std::move(gfx), o, stop, statusFields));
}

}  // namespace app
