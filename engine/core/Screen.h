#pragma once

namespace engine {

// The drawable size in pixels; the window (or a test) sets it.
struct Screen {
  int width = 1080;
  int height = 1920;
  // Pixels at the bottom kept by the system (an ad banner): root canvases stand above them.
  int bottomInset = 0;
};

}  // namespace engine
