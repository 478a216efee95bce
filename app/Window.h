#pragma once
// The game's window: SDL's events turned into the engine's input (pointer in drawable pixels,
// origin bottom-left), controllers into its pads, focus into pause, size changes into the
// screen; the developer overlay.
#include "app/DevOverlay.h"
#include "app/GamepadFeed.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
class GraphicsContext;
}  // namespace engine

namespace app {

class Window {
 public:
  Window(engine::Engine& e, engine::GraphicsContext& gfx);

  // False when the window was closed.
  bool PumpEvents();
  void EndFrame(float seconds);

 private:
  // Window coordinates (top-left origin) to drawable pixels with the origin at the bottom-left.
  engine::Vector2 ToScreen(int x, int y) const;

  engine::Engine& e_;
  engine::GraphicsContext& gfx_;
  DevOverlay overlay_;
  GamepadFeed pads_;
  bool down_ = false;
  bool paused_ = false;
};

}  // namespace app
