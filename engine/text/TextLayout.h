#pragma once
// Lays a text out in a rectangle with a font's metrics: lines broken at '\n' and, when
// wrapping, at spaces (a word wider than the rectangle is broken between letters); each
// line aligned horizontally, the block aligned vertically. Works without any GL.
#include <string>
#include <vector>

#include "engine/core/Rect.h"

namespace engine {

class Font;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextSettings {
  float fontSize = 14.0f;  // em size in the rectangle's units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;       // break lines at the rectangle's width
  bool truncate = false;  // drop lines that do not fit the rectangle's height
  float lineSpacing = 1.0f;
  friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

struct LaidGlyph {
  char32_t codepoint = 0;
  Vector2 pen{0, 0};  // on the baseline
};

struct TextLayoutResult {
  std::vector<LaidGlyph> glyphs;
  int lineCount = 0;
  // The union of the lines' boxes (advance width by line height); empty text gives a
  // zero-size rect at the aligned position.
  ui::Rect bounds;
  // Size the text needs unwrapped (width of its widest line) and its height.
  float preferredWidth = 0;
  float preferredHeight = 0;
  // False when wrapping or height truncation had to give up text, a word had to be broken
  // between letters, or the text is wider than the rectangle.
  bool fits = true;
  // The union of the drawn glyphs' outlines (empty text or blanks: a zero-size rect), and
  // whether the text fits as a player sees it: every outline inside the rectangle, no word
  // broken, no line given up. Looser than `fits`, which wants whole line boxes inside.
  ui::Rect ink;
  bool inkFits = true;
};

TextLayoutResult LayoutText(const Font& font, const std::u32string& text, const ui::Rect& rect, const TextSettings& s);
// The same into `out`, keeping the room of its glyph list (and the lines' room, per thread):
// laying out a changed label again in a drawn frame then allocates nothing.
void LayoutText(const Font& font, const std::u32string& text, const ui::Rect& rect, const TextSettings& s, TextLayoutResult& out);

// The largest whole size in [minSize, maxSize] whose layout fits the rectangle (minSize
// when none fits); `byInk` judges by inkFits instead of fits.
float BestFitSize(const Font& font, const std::u32string& text, const ui::Rect& rect, TextSettings s, int minSize, int maxSize, bool byInk = false);

}  // namespace engine
