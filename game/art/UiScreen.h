#pragma once
// The frame every screen of the main canvas starts from: a full-canvas rectangle holding the
// screen's component, so each screen's layout file begins the same way.
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/art/UiBuild.h"

class UiScreen {
 public:
  // A screen covering the canvas, with a flat background when `bg` shows at all.
  template <class T>
  static T* Add(engine::Engine& e, engine::Transform* canvas, std::string_view name, engine::Color bg) {
    engine::ui::RectTransform* rt = UiBuild::Rect(e, canvas, {0, 0}, {1080, 1920}, name);
    rt->StretchToParent();
    if (bg.a > 0) rt->gameObject()->AddComponent<engine::ui::Image>()->color = bg;
    return rt->gameObject()->AddComponent<T>();
  }

  // A panel over the lobby: the screen starts with its modal backdrop.
  template <class T>
  static T* Popup(engine::Engine& e, engine::Transform* canvas, std::string_view name) {
    T* screen = Add<T>(e, canvas, name, engine::Color::Clear());
    UiBuild::Scrim(e, screen->transform());
    return screen;
  }
};
