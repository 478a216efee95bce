#pragma once
// An SDL window with a current GL context: OpenGL 3.3 core on the desktop, falling back to
// OpenGL ES 3.0 (or ES first when asked). With SDL_VIDEODRIVER=offscreen this is a real
// context on Mesa with no display, which is how tests, benchmarks and --screenshot render.
#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Window;

namespace engine {

struct GraphicsOptions {
  std::string title;
  int width = 540;
  int height = 960;
  bool visible = true;
  bool resizable = true;
  bool vsync = true;
  bool preferES = false;
};

class GraphicsContext {
 public:
  // Null with the reason in `error` when no window or context can be made.
  static std::unique_ptr<GraphicsContext> Create(const GraphicsOptions& options, std::string* error = nullptr);
  ~GraphicsContext();
  GraphicsContext(const GraphicsContext&) = delete;
  GraphicsContext& operator=(const GraphicsContext&) = delete;

  SDL_Window* window() const { return window_; }
  void* glContext() const { return context_; }
  bool isES() const { return es_; }
  // Drawable size in pixels.
  int drawableWidth() const;
  int drawableHeight() const;
  void Swap();
  // Waits until the driver has drawn every frame asked of it, so that it can free what they used.
  void Finish();
  // "OpenGL 4.5 core, llvmpipe ..." for logs and the overlay.
  const std::string& description() const { return description_; }

 private:
  GraphicsContext() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool es_ = false;
  std::string description_;
};

}  // namespace engine
