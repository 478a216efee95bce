#pragma once
// Small builders for laying out the game's screens on the UI toolkit, in the lobby's look
// (rounded buttons with a lip, dark translucent panels, icons, outlined bold labels).
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/lang/TextArgs.h"
#include "game/art/GameIcons.h"

// A label's text: as written (numbers, signs, symbols) or, made by UiBuild::Key, a key of the
// string tables, whose text in the language in use it shows and follows when the language
// changes.
struct UiCaption {
  UiCaption(const char* t) : text(t) {}
  UiCaption(std::string_view t) : text(t) {}
  UiCaption(const std::string& t) : text(t) {}
  std::string text;
  bool key = false;
  engine::TextArgs args;
};

namespace engine {
namespace ui {
class Button;
}
class Engine;
namespace ui {
class Image;
}
namespace ui {
class RectTransform;
}
namespace ui {
class Text;
}
class Transform;
}  // namespace engine

class UiBuild {
 public:
  // The text of `key` (a pattern filled with `args`) in the language in use.
  static UiCaption Key(std::string_view key, engine::TextArgs args = {});
  static engine::ui::RectTransform* Rect(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                                         std::string_view name);
  // A plain coloured rectangle (dims, bars, fills).
  static engine::ui::Image* Image(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size, engine::Color color,
                                  std::string_view name);
  // An icon kept square inside its rectangle; decorative (takes no touches).
  static engine::ui::Image* Icon(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size, GameIcon icon,
                                 std::string_view name);
  // A dark translucent rounded panel, 9-sliced.
  static engine::ui::Image* Panel(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size, std::string_view name);
  // The panel without see-through, for dialogs.
  static engine::ui::Image* SolidPanel(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                                       std::string_view name);
  // The modal backdrop of a panel: covers its parent, dims what is under it nearly away and
  // takes every touch, so nothing below can be seen clearly or pressed.
  static engine::ui::Image* Scrim(engine::Engine& e, engine::Transform* parent);
  // A fully rounded dark strip behind a counter; decorative.
  static engine::ui::Image* Pill(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size, std::string_view name);
  // A red round notification badge with "!"; decorative.
  static engine::ui::Image* Badge(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, float size, std::string_view name);
  // Bold, centred, with a dark outline; shrinks (to 60 %) where it would not fit its box.
  static engine::ui::Text* Label(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size, const UiCaption& text,
                                 int fontSize);
  // A rounded button of `color`; its first child is the caption label. The button is named
  // after its caption's key (or text), so that it is known by what it is, not by what it says.
  static engine::ui::Button* Button(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size, const UiCaption& caption,
                                    engine::Color color);
  // A square button with an icon over a small caption; its first child is the caption label.
  static engine::ui::Button* IconButton(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                                        const UiCaption& caption, engine::Color color, GameIcon icon);
};
