/*
 * Declares static helpers that hold no state; the engine passed in creates the objects, and
 * callers get plain pointers to components they don't own.
 */
#pragma once
// Small builders for laying out the game's screens on the UI toolkit.
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
namespace ui { class Button; }
class Engine;
namespace ui { class Image; }
namespace ui { class RectTransform; }
namespace ui { class Text; }
class Transform;
}

class UiBuild {
 public:
  static engine::ui::RectTransform* Rect(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                                     std::string_view name);
  static engine::ui::Image* Image(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                              engine::Color color, std::string_view name);
  // Takes no object name: the object is named "Label", so searching by name can't tell two of them
  // apart.
  static engine::ui::Text* Label(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                             std::string_view text, int fontSize);
  // The caption also serves as the name of the button's object.
  static engine::ui::Button* Button(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                                std::string_view caption, engine::Color color);
};
