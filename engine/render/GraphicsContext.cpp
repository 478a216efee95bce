/*
 * Opens an SDL window with a current GL context, trying one GL flavour and then the other, and
 * tears both down again. Create calls gl::BeginContext once the context is current, and the
 * destructor calls gl::EndContext before deleting it, so the context epoch is already 0 when the
 * GL objects die with their context.
 */
#include "engine/render/GraphicsContext.h"

#include <SDL2/SDL.h>

#include "engine/render/GL.h"

namespace engine {

std::unique_ptr<GraphicsContext> GraphicsContext::Create(const GraphicsOptions& o, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("SDL video: ") + SDL_GetError();
    return nullptr;
  }
  // The GL driver stays loaded for the rest of the process: loading it again per context is
  // slow, and a driver unloaded at exit leaves allocations that no tool can attribute.
  static bool driverHeld = false;
  // SDL counts subsystem inits. This extra one is not given back, so the video subsystem and its
  // driver outlast the destructor's quit.
  if (!driverHeld) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0) driverHeld = true;
  }
  std::unique_ptr<GraphicsContext> g(new GraphicsContext());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= o.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;

  std::string why;
  for (int attempt = 0; attempt < 2 && !g->context_; ++attempt) {
    // Without preferES, attempt 0 gives es = (true == false) = false, so desktop 3.3, and attempt
    // 1 gives ES 3.0; preferES swaps the order.
    const bool es = (attempt == 0) == o.preferES;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // SDL applies the GL attributes when it creates a window, so the second attempt needs a new
    // window, not just a new context.
    if (g->window_) SDL_DestroyWindow(g->window_);
    g->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!g->window_) {
      why = std::string("window: ") + SDL_GetError();
      continue;
    }
    g->context_ = SDL_GL_CreateContext(g->window_);
    if (!g->context_) {
      why += std::string(es ? " ES 3.0: " : " GL 3.3: ") + SDL_GetError();
      continue;
    }
    g->es_ = es;
  }
  if (!g->context_) {
    if (g->window_) SDL_DestroyWindow(g->window_);
    // g is destroyed on return, and its destructor must not destroy this window a second time.
    g->window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (error) *error = "no GL context:" + why;
    return nullptr;
  }
  SDL_GL_MakeCurrent(g->window_, g->context_);
  SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  gl::BeginContext(g->es_);
  // glGetString needs a current context and may return null, which std::string cannot be built
  // from.
  auto str = [](GLenum e) {
    const GLubyte* s = glGetString(e);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  g->description_ = str(GL_VERSION) + ", " + str(GL_RENDERER);
  return g;
}

GraphicsContext::~GraphicsContext() {
  gl::EndContext();
  // The context goes before the window it was made for.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int GraphicsContext::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int GraphicsContext::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void GraphicsContext::Swap() { SDL_GL_SwapWindow(window_); }

void GraphicsContext::Finish() { glFinish(); }

}  // namespace engine
