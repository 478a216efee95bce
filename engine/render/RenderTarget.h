#pragma once
// Somewhere a camera draws instead of the screen: a colour texture (any UI image can show it)
// with a depth buffer of its own. The GL objects are made on first use in a context and again
// in a new one; headless it is only its texture, never drawn into.
#include <memory>

#include "engine/render/GL.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTarget {
 public:
  RenderTarget(int width, int height);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  int width() const { return texture_->width(); }
  int height() const { return texture_->height(); }
  // Makes it the framebuffer drawn into; false without a context or when the driver refuses it.
  bool Bind();

 private:
  std::shared_ptr<Texture> texture_;
  GLuint fbo_ = 0, depth_ = 0;
  uint32_t epoch_ = 0;
};

}  // namespace engine
