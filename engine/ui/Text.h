#pragma once
// A text label: UTF-8 string, font size in canvas units, colour, alignment inside its
// rectangle, wrapping, optional outline and best fit (the largest size between
// minSize and maxSize that fits the rectangle). The UI's textScale (the player's text size)
// lets a label grow to that many times its size while it still fits its rectangle.
#include <memory>
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Font;
}  // namespace engine

namespace engine::ui {

class Text : public Graphic {
 public:
  enum class FontStyle { Normal, Bold };
  Text();

  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;       // false lets lines run past the rectangle's width
  bool truncate = false;  // true drops lines below the rectangle
  float lineSpacing = 1.0f;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  // Above 0 (and without best fit): a text that does not fit at fontSize as drawn (its glyphs'
  // outlines, TextLayoutResult::inkFits) shrinks, down to fontSize times this, until it does;
  // one that fits keeps its size. For labels whose words differ in length by language.
  float shrinkToFit = 0.0f;
  Color outlineColor = Color::Black();
  float outlineWidth = 0.0f;  // canvas units; 0 draws no outline

  const std::string& text() const { return text_; }
  void SetText(std::string_view s) { text_ = s; }
  // The font to use; by default the engine's DejaVu Sans (bold for FontStyle::Bold).
  void SetFont(std::shared_ptr<Font> f) { font_ = std::move(f); }
  Font* font();

  // Layout in this rectangle's space at the size that will be drawn.
  TextLayoutResult Layout();
  float fontSizeUsed();
  float preferredWidth();
  float preferredHeight();

  void PopulateMesh(UiMesh& mesh) override;
  UiMaterial material() const override { return UiMaterial::FontSdf; }

  // Glyph quads of a layout with a font's atlas, for screen and world text alike.
  static void AppendGlyphs(Font& font, const TextLayoutResult& layout, float size, const Color& c, UiMesh& mesh);

 private:
  TextSettings Settings() const;
  float TextScale() const;
  float FitSize();

  std::string text_;
  std::shared_ptr<Font> font_;
  // The last layout and what it was made from.
  struct LayoutKey {
    const Font* font = nullptr;
    Rect rect;
    TextSettings settings;
    bool bestFit = false;
    int minSize = 0, maxSize = 0;
    float shrink = 0.0f;
    float scale = 1.0f;
    bool operator==(const LayoutKey&) const = default;
  };
  LayoutKey CurrentKey();
  LayoutKey layoutKey_;
  std::string layoutText_;
  std::u32string decoded_;  // room kept between layouts
  TextLayoutResult layout_;
  float layoutSize_ = 0;
};

}  // namespace engine::ui
