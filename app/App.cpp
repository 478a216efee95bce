#include "app/App.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/DevOverlay.h"
#include "engine/audio/SdlMixerDevice.h"
#include "engine/core/Engine.h"
#include "engine/platform/Network.h"
#include "engine/core/Log.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderSystem.h"

namespace app {
namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr float kMaxFrame = 0.25f;  // a stall (debugger, drag of the window) is not replayed as game time

bool MapKey(SDL_Keycode k, engine::KeyCode& out) {
  using engine::KeyCode;
  switch (k) {
    case SDLK_SPACE: out = KeyCode::Space; return true;
    case SDLK_ESCAPE: out = KeyCode::Escape; return true;
    case SDLK_AC_BACK: out = KeyCode::Escape; return true;
    case SDLK_RETURN: out = KeyCode::Return; return true;
    case SDLK_BACKSPACE: out = KeyCode::Backspace; return true;
    case SDLK_F1: out = KeyCode::F1; return true;
    case SDLK_LEFT: out = KeyCode::Left; return true;
    case SDLK_RIGHT: out = KeyCode::Right; return true;
    case SDLK_UP: out = KeyCode::Up; return true;
    case SDLK_DOWN: out = KeyCode::Down; return true;
    case SDLK_a: out = KeyCode::A; return true;
    case SDLK_d: out = KeyCode::D; return true;
    case SDLK_s: out = KeyCode::S; return true;
    case SDLK_w: out = KeyCode::W; return true;
    case SDLK_p: out = KeyCode::P; return true;
    default: return false;
  }
}

class Window {
 public:
  Window(engine::Engine& e, engine::GraphicsContext& gfx) : e_(e), gfx_(gfx), overlay_(gfx) {}

  // False when the window was closed.
  bool PumpEvents() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      if (ev.type == SDL_QUIT) return false;
      if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F1 && !ev.key.repeat) overlay_.Toggle();
      if (overlay_.HandleEvent(ev)) continue;
      switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (ev.button.button == SDL_BUTTON_LEFT) {
            down_ = ev.type == SDL_MOUSEBUTTONDOWN;
            e_.input().SetPointer(ToScreen(ev.button.x, ev.button.y), down_);
          }
          break;
        case SDL_MOUSEMOTION: e_.input().SetPointer(ToScreen(ev.motion.x, ev.motion.y), down_); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          engine::KeyCode k;
          if (!ev.key.repeat && MapKey(ev.key.keysym.sym, k)) e_.input().SetKey(k, ev.type == SDL_KEYDOWN);
          break;
        }
        case SDL_WINDOWEVENT:
          if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !paused_) {
            paused_ = true;
            e_.SendApplicationPause(true);
          } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && paused_) {
            paused_ = false;
            e_.SendApplicationPause(false);
          } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            e_.screen().width = gfx_.drawableWidth();
            e_.screen().height = gfx_.drawableHeight();
          }
          break;
        default: break;
      }
    }
    return true;
  }

  void EndFrame(float seconds) {
    overlay_.RecordFrame(seconds);
    overlay_.Draw(e_);
    gfx_.Swap();
  }

 private:
  // Window coordinates (top-left origin) to drawable pixels with the origin at the bottom-left.
  engine::Vector2 ToScreen(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(gfx_.window(), &ww, &wh);
    float sx = static_cast<float>(gfx_.drawableWidth()) / static_cast<float>(std::max(ww, 1));
    float sy = static_cast<float>(gfx_.drawableHeight()) / static_cast<float>(std::max(wh, 1));
    return {static_cast<float>(x) * sx, static_cast<float>(gfx_.drawableHeight()) - static_cast<float>(y) * sy};
  }

  engine::Engine& e_;
  engine::GraphicsContext& gfx_;
  DevOverlay overlay_;
  bool down_ = false;
  bool paused_ = false;
};

}  // namespace

void PrintStatus(engine::Engine& e, const AppOptions& o, const StatusFields& fields) {
  nlohmann::json j;
  j["frames"] = e.time().frameCount();
  j["time"] = e.time().time();
  j["seed"] = o.seed;
  j["offline"] = o.offline;
  j["objects"] = e.objectCount();
  j["scenes"] = e.scenes().sceneCount();
  engine::Scene* active = e.scenes().GetActiveScene();
  j["activeScene"] = active ? active->name() : "";
  if (auto* rs = e.FindSystem<engine::RenderSystem>()) {
    j["rendered"] = rs->available();
    j["drawCalls"] = rs->stats().drawCalls;
  } else {
    j["rendered"] = false;
  }
  if (fields) fields(e, j);
  std::printf("%s\n", j.dump().c_str());
  std::fflush(stdout);
}

int Run(const AppOptions& o, const Content& content, const StatusFields& statusFields, const Content& stop) {
  if (!o.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(o.dataDir, ec);
    if (ec) {
      std::fprintf(stderr, "hordedash: cannot use data folder %s: %s\n", o.dataDir.c_str(), ec.message().c_str());
      return 2;
    }
  }
  engine::Engine e(o.seed);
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

  const bool offscreen = !o.screenshot.empty();
  if (offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::GraphicsOptions go;
  go.title = "Horde Dash";
  go.visible = !offscreen;
  go.vsync = !offscreen;
  std::string err;
  auto gfx = engine::GraphicsContext::Create(go, &err);
  if (!gfx) {
    std::fprintf(stderr, "hordedash: %s (use --headless to run without a display)\n", err.c_str());
    return 2;
  }
  e.screen().width = gfx->drawableWidth();
  e.screen().height = gfx->drawableHeight();
  auto& renderer = e.GetSystem<engine::RenderSystem>();
  if (!renderer.available()) {
    std::fprintf(stderr, "hordedash: the renderer could not start on %s\n", gfx->description().c_str());
    return 2;
  }
  engine::Log::Debug("GL: " + gfx->description());
  // Every run with a renderer is heard; headless runs stay on the silent device.
  e.Provide<engine::AudioDevice>(engine::SdlMixerDevice::OpenOrSilent());
  content(e, o);

  if (offscreen) {
    // No window swaps here: without a wait now and then the driver keeps every frame's buffers.
    for (int i = 0; i < std::max(budget, 1); ++i) {
      e.Tick(kFixedFrame);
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

  {
    Window window(e, *gfx);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const auto minFrame = std::chrono::duration<double>(1.0 / o.fps);
    for (int frame = 0; budget < 0 || frame < budget; ++frame) {
      const auto start = Clock::now();
      if (!window.PumpEvents()) break;
      float dt = std::chrono::duration<float>(start - last).count();
      last = start;
      if (frame == 0) dt = kFixedFrame;
      e.Tick(std::min(dt, kMaxFrame));
      window.EndFrame(dt);
      const auto spent = Clock::now() - start;
      if (spent < minFrame) SDL_Delay(static_cast<Uint32>(std::chrono::duration<double, std::milli>(minFrame - spent).count()));
    }
  }
  if (stop) stop(e, o);
  if (o.status) PrintStatus(e, o, statusFields);
  return 0;
}

}  // namespace app
