/*
 * Creates UI elements under a given parent, each on a new object, and returns the component for
 * the caller to adjust. Rect makes the object and places it; Image and Label add their graphic to
 * that, and the sprite builders and buttons start from Image. Sprites come from the engine's
 * UiSkin system, which must therefore exist before those builders are called.
 */
#include "game/art/UiBuild.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/UiSkin.h"

namespace {
// Shared by the panels, the pill and the buttons. Sliced drawing lets one sprite fit boxes of many
// sizes without stretching its corners. Whether the image takes pointer hits is left at the
// default, so a caller that wants otherwise sets it afterwards, as Pill does.
engine::ui::Image* SpriteImage(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                               const engine::ui::SpriteRef& sprite, std::string_view name) {
  auto* img = UiBuild::Image(e, parent, pos, size, engine::Color::White(), name);
  img->sprite = sprite;
  img->type = engine::ui::Image::Type::Sliced;
  return img;
}
}  // namespace

engine::ui::RectTransform* UiBuild::Rect(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                                         std::string_view name) {
  engine::GameObject* go = e.CreateGameObject(name, parent);
  auto* rt = go->AddComponent<engine::ui::RectTransform>();
  // Anchors and pivot stay at the component's defaults, and the size and position given here count
  // from those.
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

engine::ui::Image* UiBuild::Image(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size, engine::Color color,
                                  std::string_view name) {
  auto* img = Rect(e, parent, pos, size, name)->gameObject()->AddComponent<engine::ui::Image>();
  img->color = color;
  return img;
}

engine::ui::Image* UiBuild::Icon(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size, GameIcon icon,
                                 std::string_view name) {
  auto* img = Image(e, parent, pos, size, engine::Color::White(), name);
  img->sprite = e.GetSystem<UiSkin>().Icon(icon);
  img->preserveAspect = true;
  // An icon often lies on a button, as in IconButton; ignoring raycasts lets the press reach what
  // is under it.
  img->raycastTarget = false;
  return img;
}

engine::ui::Image* UiBuild::Panel(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size, std::string_view name) {
  return SpriteImage(e, parent, pos, size, e.GetSystem<UiSkin>().Panel(), name);
}

engine::ui::Image* UiBuild::SolidPanel(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                                       std::string_view name) {
  return SpriteImage(e, parent, pos, size, e.GetSystem<UiSkin>().SolidPanel(), name);
}

engine::ui::Image* UiBuild::Scrim(engine::Engine& e, engine::Transform* parent) {
  auto* img = Image(e, parent, {0, 0}, {0, 0}, engine::Color(0.02f, 0.02f, 0.06f, 0.9f), "Scrim");
  // The zero position and size passed above do not matter, since the rectangle takes its extent
  // from the parent here.
  img->rectTransform()->StretchToParent();
  // The scrim takes pointer hits itself, so that presses do not fall through to the controls it
  // covers.
  img->raycastTarget = true;
  return img;
}

engine::ui::Image* UiBuild::Pill(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size, std::string_view name) {
  auto* img = SpriteImage(e, parent, pos, size, e.GetSystem<UiSkin>().Pill(), name);
  img->raycastTarget = false;
  return img;
}

engine::ui::Image* UiBuild::Badge(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, float size, std::string_view name) {
  auto* img = Image(e, parent, pos, {size, size}, engine::Color::White(), name);
  // Unlike the pill, the badge keeps the image's default type instead of being sliced, and its box
  // is square.
  img->sprite = e.GetSystem<UiSkin>().Badge();
  img->raycastTarget = false;
  return img;
}

UiCaption UiBuild::Key(std::string_view key, engine::TextArgs args) {
  UiCaption c(key);
  // The flag is what makes Label look the text up through LocalizedText with these arguments; a
  // caption without it is shown as written.
  c.key = true;
  c.args = std::move(args);
  return c;
}

engine::ui::Text* UiBuild::Label(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size, const UiCaption& text,
                                 int fontSize) {
  auto* t = Rect(e, parent, pos, size, "Label")->gameObject()->AddComponent<engine::ui::Text>();
  if (text.key)
    engine::ui::LocalizedText::Set(t, text.text, text.args);
  else
    t->SetText(text.text);
  t->fontSize = fontSize;
  t->fontStyle = engine::ui::Text::FontStyle::Bold;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->outlineColor = engine::Color(0.05f, 0.05f, 0.12f, 0.85f);
  // The outline is 7 % of the font size but at least 2, so small text keeps a visible edge: size
  // 20 gives 2 rather than 1.4, size 50 gives 3.5.
  t->outlineWidth = std::max(2.0f, static_cast<float>(fontSize) * 0.07f);
  t->raycastTarget = false;
  // Words differ in length by language: a caption that would run out of its box shrinks.
  t->shrinkToFit = 0.6f;
  return t;
}

// Puts the face image and the Button on one object, with the label as its child. The font size is
// the smaller of 42 % of the height and 30 % of the width: a 200 by 100 button gets 42, a 100 by
// 100 one gets 30.
engine::ui::Button* UiBuild::Button(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size, const UiCaption& caption,
                                    engine::Color color) {
  // The object is named after the raw caption, so for a localized one the name is its key and does
  // not change with the language.
  engine::ui::Image* img = SpriteImage(e, parent, pos, size, e.GetSystem<UiSkin>().Button(), caption.text);
  img->color = color;
  auto* b = img->gameObject()->AddComponent<engine::ui::Button>();
  // Centred on the face, above the lip.
  Label(e, img->transform(), {0, UiSkin::kButtonLip * 0.5f}, size, caption, static_cast<int>(std::min(size.y * 0.42f, size.x * 0.3f)));
  return b;
}

engine::ui::Button* UiBuild::IconButton(engine::Engine& e, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                                        const UiCaption& caption, engine::Color color, GameIcon icon) {
  engine::ui::Image* img = SpriteImage(e, parent, pos, size, e.GetSystem<UiSkin>().Button(), caption.text);
  img->color = color;
  auto* b = img->gameObject()->AddComponent<engine::ui::Button>();
  // Sizes follow the height. At 100 by 100 the font is 20 and the label's centre is 35 below the
  // middle, raised by the lip, while the icon is 58 across and centred 12 above the middle.
  const int fontSize = static_cast<int>(size.y * 0.2f);
  Label(e, img->transform(), {0, -size.y * 0.5f + fontSize * 0.75f + UiSkin::kButtonLip}, {size.x, fontSize * 1.4f}, caption, fontSize);
  Icon(e, img->transform(), {0, size.y * 0.12f}, size * 0.58f, icon, "Icon");
  return b;
}
