#pragma once

namespace engine {

// The drawable size in pixels; the window (or a test) sets it.
struct Screen {
  int width = 1080;
  int height = 1920;
};

}  // namespace engine
