/*
 * Gives a texture a framebuffer and depth buffer to be drawn into, made by the first Bind in a GL
 * context. The epoch stored then tells Bind and the destructor whether the handles still belong to
 * the current context.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// Sizes below 1 are raised to 1, so 0 x 200 becomes 1 x 200.
RenderTarget::RenderTarget(int width, int height) : texture_(std::make_shared<Texture>(std::max(width, 1), std::max(height, 1))) {
  texture_->name = "RenderTarget";
}

RenderTarget::~RenderTarget() {
  // Handles from an earlier context are dropped without a delete, since the same numbers may name
  // other objects in the current one.
  if (fbo_ && epoch_ == gl::ContextEpoch()) {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &depth_);
  }
}

bool RenderTarget::Bind() {
  const uint32_t epoch = gl::ContextEpoch();
  if (epoch == 0) return false;
  if (epoch_ != epoch) fbo_ = depth_ = 0;  // made in a context that is gone
  if (!fbo_) {
    const GLuint colour = texture_->glHandle();
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &depth_);
    gl::FrameErrorChecks().NoteObjectsMade();
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width(), height());
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    epoch_ = epoch;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Warning("A render target could not be made; its camera draws nothing");
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
    return true;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return true;
}

}  // namespace engine
