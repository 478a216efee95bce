#pragma once
// A hidden GL context of a given size, for tests that render and read pixels back (CI runs
// them on SDL's offscreen video driver).
#include <memory>
#include <string>

#include "engine/render/GraphicsContext.h"

namespace hdtest {

inline constexpr const char* kNoHiddenScreen = "no GL context (SDL_VIDEODRIVER=offscreen expected): ";

inline std::unique_ptr<engine::GraphicsContext> HiddenScreen(int width, int height, std::string* error) {
  engine::GraphicsOptions o;
  o.width = width;
  o.height = height;
  o.visible = false;
  o.resizable = false;
  o.vsync = false;
  return engine::GraphicsContext::Create(o, error);
}

}  // namespace hdtest
