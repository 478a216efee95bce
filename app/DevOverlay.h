#pragma once
// The developer overlay (Dear ImGui, toggled with F1): the scene tree with components and
// their main fields, frame timings and draw calls, and the recent log.
#include <array>
#include <memory>

union SDL_Event;
struct SDL_Window;

namespace engine {
class Engine;
class GraphicsContext;
}

namespace app {

class DevOverlay {
 public:
  // Inactive (never drawn) when the overlay cannot run on this context.
  DevOverlay(engine::GraphicsContext& gfx);
  ~DevOverlay();
  DevOverlay(const DevOverlay&) = delete;
  DevOverlay& operator=(const DevOverlay&) = delete;

  bool available() const { return available_; }
  bool visible() const { return visible_; }
  void Toggle() { visible_ = !visible_ && available_; }
  // True when the overlay takes this event (the game must not see it).
  bool HandleEvent(const SDL_Event& ev);
  void RecordFrame(float seconds);
  void Draw(engine::Engine& engine);

 private:
  bool available_ = false;
  bool visible_ = false;
  std::array<float, 120> frameMs_{};
  size_t frameIndex_ = 0;
};

}  // namespace app
