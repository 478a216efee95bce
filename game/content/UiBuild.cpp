/*
 * Builds UI objects in layers: Rect creates the object with its rectangle, Image and Label add a
 * component to such an object, and Button combines an image with a label. Each returned pointer is
 * the component, from which the caller can reach the object.
 */
#include "game/content/UiBuild.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

engine::ui::RectTransform* UiBuild::Rect(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                                     std::string_view name) {
  engine::GameObject* go = e.CreateGameObject(name, parent);
  auto* rt = go->AddComponent<engine::ui::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

engine::ui::Image* UiBuild::Image(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                              engine::Color color, std::string_view name) {
  auto* img = Rect(e, parent, pos, size, name)->gameObject()->AddComponent<engine::ui::Image>();
  img->color = color;
  return img;
}

engine::ui::Text* UiBuild::Label(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                             std::string_view text, int fontSize) {
  auto* t = Rect(e, parent, pos, size, "Label")->gameObject()->AddComponent<engine::ui::Text>();
  t->SetText(text);
  t->fontSize = fontSize;
  t->alignment = engine::TextAnchor::MiddleCenter;
  // Keeps the text from catching pointer hits, which would otherwise land on the caption instead
  // of the button beneath it.
  t->raycastTarget = false;
  return t;
}

engine::ui::Button* UiBuild::Button(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                                std::string_view caption, engine::Color color) {
  engine::ui::Image* img = Image(e, parent, pos, size, color, caption);
  auto* b = img->gameObject()->AddComponent<engine::ui::Button>();
  // A child of the image, so it moves with the button. The font size is 45 percent of the height,
  // rounded down: a height of 50 gives 22.
  Label(e, img->transform(), {0, 0}, size, caption, static_cast<int>(size.y * 0.45f));
  return b;
}
