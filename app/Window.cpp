#include "app/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/GraphicsContext.h"

namespace app {
namespace {

bool MapKey(SDL_Keycode k, engine::KeyCode& out) {
  using engine::KeyCode;
  switch (k) {
    case SDLK_SPACE: out = KeyCode::Space; return true;
    case SDLK_ESCAPE: out = KeyCode::Escape; return true;
    case SDLK_AC_BACK: out = KeyCode::Escape; return true;
    case SDLK_RETURN: out = KeyCode::Return; return true;
    case SDLK_BACKSPACE: out = KeyCode::Backspace; return true;
    case SDLK_F1: out = KeyCode::F1; return true;
    case SDLK_LEFT: out = KeyCode::Left; return true;
    case SDLK_RIGHT: out = KeyCode::Right; return true;
    case SDLK_UP: out = KeyCode::Up; return true;
    case SDLK_DOWN: out = KeyCode::Down; return true;
    case SDLK_a: out = KeyCode::A; return true;
    case SDLK_d: out = KeyCode::D; return true;
    case SDLK_s: out = KeyCode::S; return true;
    case SDLK_w: out = KeyCode::W; return true;
    case SDLK_p: out = KeyCode::P; return true;
    case SDLK_TAB: out = KeyCode::Tab; return true;
    case SDLK_KP_ENTER: out = KeyCode::Return; return true;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: out = KeyCode::Shift; return true;
    default: return false;
  }
}

}  // namespace

Window::Window(engine::Engine& e, engine::GraphicsContext& gfx) : e_(e), gfx_(gfx), overlay_(gfx), pads_(e.input()) {}

bool Window::PumpEvents() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_QUIT) return false;
    if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F1 && !ev.key.repeat) overlay_.Toggle();
    if (overlay_.HandleEvent(ev)) continue;
    if (pads_.HandleEvent(ev)) continue;
    switch (ev.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT) {
          down_ = ev.type == SDL_MOUSEBUTTONDOWN;
          e_.input().SetPointer(ToScreen(ev.button.x, ev.button.y), down_);
        }
        break;
      case SDL_MOUSEMOTION: e_.input().SetPointer(ToScreen(ev.motion.x, ev.motion.y), down_); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        engine::KeyCode k;
        if (!ev.key.repeat && MapKey(ev.key.keysym.sym, k)) e_.input().SetKey(k, ev.type == SDL_KEYDOWN);
        break;
      }
      case SDL_WINDOWEVENT:
        // Focus gone, the window minimised or (in a browser) the tab hidden: the run pauses.
        if ((ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_HIDDEN ||
             ev.window.event == SDL_WINDOWEVENT_MINIMIZED) &&
            !paused_) {
          paused_ = true;
          e_.SendApplicationPause(true);
        } else if ((ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_SHOWN) && paused_) {
          paused_ = false;
          e_.SendApplicationPause(false);
        } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          e_.screen().width = gfx_.drawableWidth();
          e_.screen().height = gfx_.drawableHeight();
        }
        break;
      default: break;
    }
  }
  return true;
}

void Window::EndFrame(float seconds) {
  overlay_.RecordFrame(seconds);
  overlay_.Draw(e_);
  gfx_.Swap();
}

engine::Vector2 Window::ToScreen(int x, int y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(gfx_.window(), &ww, &wh);
  float sx = static_cast<float>(gfx_.drawableWidth()) / static_cast<float>(std::max(ww, 1));
  float sy = static_cast<float>(gfx_.drawableHeight()) / static_cast<float>(std::max(wh, 1));
  return {static_cast<float>(x) * sx, static_cast<float>(gfx_.drawableHeight()) - static_cast<float>(y) * sy};
}

}  // namespace app
