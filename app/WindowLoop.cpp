#include "app/WindowLoop.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/GraphicsContext.h"
#include "game/boot/GameBoot.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace app {
namespace {

constexpr float kMaxFrame = 0.25f;  // a stall (debugger, drag of the window, hidden tab) is not replayed as game time

// The window's place lives in the data folder on the desktop; a browser tab has none to keep.
std::filesystem::path PlaceFile(const AppOptions& o) {
#ifdef __EMSCRIPTEN__
  (void)o;
  return {};
#else
  if (o.windowWidth > 0) return {};  // a size asked for on the command line is not kept
  return engine::DataFolder::Resolve(o.dataDir, GameBootOptions::kOrganisation, GameBootOptions::kApplication) / "window.json";
#endif
}

}  // namespace

WindowLoop::WindowLoop(std::unique_ptr<engine::Engine> engine, std::unique_ptr<engine::GraphicsContext> gfx, const AppOptions& options, Content stop,
                       StatusFields statusFields)
    : engine_(std::move(engine)),
      gfx_(std::move(gfx)),
      window_(std::make_unique<Window>(*engine_, *gfx_, PlaceFile(options))),
      options_(options),
      stop_(std::move(stop)),
      statusFields_(std::move(statusFields)),
      budget_(options.FrameBudget()),
      last_(std::chrono::steady_clock::now()) {
  if (options.overlay) window_->ShowOverlay();
}

WindowLoop::~WindowLoop() = default;

bool WindowLoop::Frame() {
  using Clock = std::chrono::steady_clock;
  if (budget_ >= 0 && frame_ >= budget_) return false;
  const auto start = Clock::now();
  if (!window_->PumpEvents()) return false;
  float dt = std::chrono::duration<float>(start - last_).count();
  last_ = start;
  if (frame_ == 0) dt = kFixedFrame;
  engine_->Tick(std::min(dt, kMaxFrame));
  // A shot of the window (--screenshot with --overlay) is its last frame.
  const bool last = budget_ >= 0 && frame_ + 1 == budget_;
  if (!window_->EndFrame(dt, last ? std::filesystem::path(options_.screenshot) : std::filesystem::path())) shotFailed_ = true;
  ++frame_;
#ifdef __EMSCRIPTEN__
  // The page paces frames itself (one per animation frame); its loading screen goes at the first.
  // clang-format off
  if (frame_ == 1) EM_ASM({ if (Module.hdShown) Module.hdShown(); });
    // clang-format on
#else
  const auto minFrame = std::chrono::duration<double>(1.0 / options_.fps);
  const auto spent = Clock::now() - start;
  if (spent < minFrame) SDL_Delay(static_cast<Uint32>(std::chrono::duration<double, std::milli>(minFrame - spent).count()));
#endif
  return true;
}

void WindowLoop::Finish() {
  if (stop_) stop_(*engine_, options_);
  if (options_.status) PrintStatus(*engine_, options_, statusFields_);
}

#ifdef __EMSCRIPTEN__
namespace {
WindowLoop* g_running = nullptr;  // the page's one run
std::string g_status;
}  // namespace

std::string WindowLoop::Status() const { return StatusJson(*engine_, options_, statusFields_).dump(); }
void WindowLoop::Visibility(bool visible) { engine_->SendApplicationPause(!visible); }
#endif

int WindowLoop::Run(std::unique_ptr<WindowLoop> loop) {
#ifdef __EMSCRIPTEN__
  g_running = loop.get();
  // The page owns the loop from here; main's stack is gone once this returns to the browser.
  emscripten_set_main_loop_arg(
      [](void* arg) {
        auto* self = static_cast<WindowLoop*>(arg);
        if (self->Frame()) return;
        self->Finish();
        emscripten_cancel_main_loop();
        g_running = nullptr;
        delete self;
      },
      loop.release(), 0, true);
  return 0;
#else
  while (loop->Frame()) {
  }
  loop->Finish();
  return loop->shotFailed_ ? 1 : 0;
#endif
}

}  // namespace app

#ifdef __EMSCRIPTEN__
// For the page and its tests: the --status line of the run, as it stands now ("{}" before it starts).
extern "C" EMSCRIPTEN_KEEPALIVE const char* hd_status() {
  app::g_status = app::g_running ? app::g_running->Status() : "{}";
  return app::g_status.c_str();
}

// For the page: the tab hidden (0) or shown again (1), as focus is for a desktop window. The
// run pauses behind its panel, which waits there for the player when the tab comes back.
extern "C" EMSCRIPTEN_KEEPALIVE void hd_visibility(int visible) {
  if (app::g_running) app::g_running->Visibility(visible != 0);
}
#endif
