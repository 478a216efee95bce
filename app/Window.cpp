/*
 * Connects an SDL window to the engine: PumpEvents empties SDL's queue before a tick, and EndFrame
 * draws the overlay and swaps after it. An event is offered to the fullscreen keys, the overlay
 * and the controllers in that order, and reaches the game's own input only if none of them took
 * it. The window's place is loaded on construction, tracked in memory while the window changes,
 * and written to its file by the destructor. The engine and the graphics context are held by
 * reference and must outlive the window.
 */
#include "app/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderSystem.h"

namespace app {
namespace {

// Writes out only when it returns true; a key without a case is ignored by the caller.
bool MapKey(SDL_Keycode k, engine::KeyCode& out) {
  using engine::KeyCode;
  switch (k) {
    case SDLK_SPACE: out = KeyCode::Space; return true;
    case SDLK_ESCAPE: out = KeyCode::Escape; return true;
    // The back key of Android devices acts as Escape.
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
    case SDLK_PAGEUP: out = KeyCode::PageUp; return true;
    case SDLK_PAGEDOWN: out = KeyCode::PageDown; return true;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: out = KeyCode::Shift; return true;
    default: return false;
  }
}

}  // namespace

Window::Window(engine::Engine& e, engine::GraphicsContext& gfx, std::filesystem::path placeFile)
    : e_(e), gfx_(gfx), overlay_(gfx), pads_(e.input()), placeFile_(std::move(placeFile)) {
  // Restoring may resize the window, so the picture is fitted afterwards.
  RestorePlace();
  FitPicture();
}

Window::~Window() {
  // Takes a last reading while the SDL window still exists, which is why the context must be
  // destroyed after this object.
  RememberPlace();
  if (placeKnown_ && !placeFile_.empty()) place_.Save(placeFile_);
}

// Measured in drawable pixels, not window units, because the two differ on HiDPI displays.
void Window::FitPicture() { e_.screen().Letterbox(gfx_.drawableWidth(), gfx_.drawableHeight(), kAspectW, kAspectH); }

void Window::RestorePlace() {
  if (placeFile_.empty()) return;
  std::string why;
  auto saved = WindowPlace::Load(placeFile_, &why);
  if (!saved) return;  // first start, or a file not worth trusting: the default place
  bool shown = false;
  // The saved place is used only if some display still shows it. Otherwise, say after a monitor
  // was unplugged, the window could open out of sight, so it keeps its default place; fullscreen
  // is restored either way.
  for (int d = 0; d < SDL_GetNumVideoDisplays() && !shown; ++d) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(d, &r) == 0 && saved->Shows(r.x, r.y, r.w, r.h)) shown = true;
  }
  SDL_Window* w = gfx_.window();
  if (shown) {
    SDL_SetWindowSize(w, saved->width, saved->height);
    SDL_SetWindowPosition(w, saved->x, saved->y);
  }
  if (saved->fullscreen) SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Kept even when the place was not applied, so that a fullscreen run still has windowed values
  // to write back.
  place_ = *saved;
  placeKnown_ = true;
}

void Window::RememberPlace() {
  SDL_Window* w = gfx_.window();
  if (!w) return;
  const bool full = (SDL_GetWindowFlags(w) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
  place_.fullscreen = full;
  // Fullscreen keeps the windowed place to go back to.
  if (!full && !(SDL_GetWindowFlags(w) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) {
    // Minimised and maximised windows skip this as well: their geometry is not the normal one, so
    // place_ keeps the last normal values.
    SDL_GetWindowPosition(w, &place_.x, &place_.y);
    SDL_GetWindowSize(w, &place_.width, &place_.height);
  }
  placeKnown_ = true;
}

void Window::ToggleFullscreen() {
  SDL_Window* w = gfx_.window();
  const bool full = (SDL_GetWindowFlags(w) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
  // Must come before the switch, while the windowed position and size can still be read.
  if (!full) RememberPlace();
  SDL_SetWindowFullscreen(w, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  FitPicture();
}

bool Window::PumpEvents() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_QUIT) return false;
    // Key repeats are excluded, or holding F11 would flip the mode over and over.
    if (ev.type == SDL_KEYDOWN && !ev.key.repeat &&
        (ev.key.keysym.sym == SDLK_F11 ||
         ((ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER) && (ev.key.keysym.mod & KMOD_ALT)))) {
#ifndef __EMSCRIPTEN__
      ToggleFullscreen();  // in a browser the page does it: only a page's own key handler may ask
#endif
      continue;  // Alt+Enter is not also an Enter
    }
    // F1 is not consumed here: it goes on to the overlay and, if not taken there, to the game as
    // KeyCode::F1.
    if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F1 && !ev.key.repeat) overlay_.Toggle();
    if (overlay_.HandleEvent(ev)) continue;
    if (pads_.HandleEvent(ev)) continue;
    switch (ev.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT) {
          // Remembered because motion events pass the button's state along with the position.
          down_ = ev.type == SDL_MOUSEBUTTONDOWN;
          e_.input().SetPointer(ToScreen(ev.button.x, ev.button.y), down_);
        }
        break;
      case SDL_MOUSEMOTION: e_.input().SetPointer(ToScreen(ev.motion.x, ev.motion.y), down_); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        engine::KeyCode k;
        // Auto-repeat is dropped, so a held key reaches the engine as one press and one release.
        if (!ev.key.repeat && MapKey(ev.key.keysym.sym, k)) e_.input().SetKey(k, ev.type == SDL_KEYDOWN);
        break;
      }
      case SDL_WINDOWEVENT:
        // Focus gone, the window minimised or (in a browser) the tab hidden: the run pauses.
        if ((ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_HIDDEN ||
             ev.window.event == SDL_WINDOWEVENT_MINIMIZED) &&
            !paused_) {
          // One minimise can bring both a minimised and a focus-lost event; the flag makes the
          // engine hear one pause, and later one resume.
          paused_ = true;
          e_.SendApplicationPause(true);
        } else if ((ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_SHOWN) && paused_) {
          paused_ = false;
          e_.SendApplicationPause(false);
        } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          FitPicture();
          RememberPlace();
        } else if (ev.window.event == SDL_WINDOWEVENT_MOVED) {
          RememberPlace();
        }
        break;
      default: break;
    }
  }
  return true;
}

bool Window::EndFrame(float seconds, const std::filesystem::path& shot) {
  overlay_.RecordFrame(seconds);
  overlay_.Draw(e_);
  // Stays true when no shot was asked for, so false always means a failed write.
  bool saved = true;
  if (!shot.empty()) {
    // The back buffer before the swap: the game's frame with the overlay over it.
    std::string err;
    saved = e_.GetSystem<engine::RenderSystem>().SaveScreenshot(shot, &err);
    if (!saved) std::fprintf(stderr, "hordedash: screenshot failed: %s\n", err.c_str());
  }
  gfx_.Swap();
  return saved;
}

// Scales window units to drawable pixels, flips y and subtracts the picture's offset. With a
// 540x960 window, a 1080x1920 drawable and no bars, a click at (270, 240) becomes x = 540 and y =
// 1920 - 480 = 1440.
engine::Vector2 Window::ToScreen(int x, int y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(gfx_.window(), &ww, &wh);
  // The lower bound of 1 keeps the division defined if the window reports no width.
  float sx = static_cast<float>(gfx_.drawableWidth()) / static_cast<float>(std::max(ww, 1));
  float sy = static_cast<float>(gfx_.drawableHeight()) / static_cast<float>(std::max(wh, 1));
  // Into the letterboxed picture: a point on a bar lies outside it (below 0 or past its size).
  const engine::Screen& s = e_.screen();
  return {static_cast<float>(x) * sx - static_cast<float>(s.left),
          static_cast<float>(gfx_.drawableHeight()) - static_cast<float>(y) * sy - static_cast<float>(s.bottom)};
}

}  // namespace app
