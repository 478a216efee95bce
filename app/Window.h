#pragma once
// The game's window: SDL's events turned into the engine's input (pointer in drawable pixels,
// origin bottom-left), controllers into its pads, focus into pause, size changes into the
// screen; the developer overlay. The game's 9:16 picture is letterboxed in a window of any
// shape at the drawable's own pixels (HiDPI); F11 or Alt+Enter toggles fullscreen; the
// window's place and size are kept in `placeFile` (none: not kept).
#include "app/DevOverlay.h"
#include "app/GamepadFeed.h"
#include "app/WindowPlace.h"
#include "engine/core/Math.h"

#include <filesystem>

namespace engine {
class Engine;
class GraphicsContext;
}  // namespace engine

namespace app {

class Window {
 public:
  Window(engine::Engine& e, engine::GraphicsContext& gfx, std::filesystem::path placeFile = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The game's picture: 9 wide to 16 high.
  static constexpr int kAspectW = 9, kAspectH = 16;
  void ToggleFullscreen();

  // False when the window was closed.
  bool PumpEvents();
  // The overlay, then the swap. With `shot` the frame is first read back into that PNG, overlay
  // and all (false when it could not be written).
  bool EndFrame(float seconds, const std::filesystem::path& shot = {});
  void ShowOverlay() {
    if (!overlay_.visible()) overlay_.Toggle();
  }

 private:
  // Window coordinates (top-left origin) to drawable pixels with the origin at the bottom-left.
  engine::Vector2 ToScreen(int x, int y) const;
  // The screen's picture from the drawable's size now.
  void FitPicture();
  void RestorePlace();
  void RememberPlace();

  engine::Engine& e_;
  engine::GraphicsContext& gfx_;
  DevOverlay overlay_;
  GamepadFeed pads_;
  bool down_ = false;
  bool paused_ = false;
  std::filesystem::path placeFile_;
  WindowPlace place_;
  bool placeKnown_ = false;
};

}  // namespace app
