#pragma once
// The windowed run's frames: events, one engine tick at the frame's real time (capped), the
// overlay and the swap. On a desktop Run() calls Frame until it says stop; in a browser the page
// calls it once per animation frame, so everything the run needs lives here, on the heap.
#include <chrono>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/Content.h"
#include "app/Window.h"

namespace engine {
class Engine;
class GraphicsContext;
}  // namespace engine

namespace app {

class WindowLoop {
 public:
  WindowLoop(std::unique_ptr<engine::Engine> engine, std::unique_ptr<engine::GraphicsContext> gfx, const AppOptions& options, Content stop,
             StatusFields statusFields);
  ~WindowLoop();

  // False once the run is over: the window closed or the frame budget spent.
  bool Frame();
  // The content's stop, then the --status line.
  void Finish();

  // Plays the frames to the end and returns the exit code. On the desktop a blocking loop; in a
  // browser the loop goes to the page and this never returns.
  static int Run(std::unique_ptr<WindowLoop> loop);
#ifdef __EMSCRIPTEN__
  std::string Status() const;
  void Visibility(bool visible);
#endif

 private:
  // Destroyed in reverse: the window's overlay before the context, the context before the engine.
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::GraphicsContext> gfx_;
  std::unique_ptr<Window> window_;
  AppOptions options_;
  Content stop_;
  StatusFields statusFields_;
  int budget_ = -1;
  int frame_ = 0;
  bool shotFailed_ = false;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace app
