#include "engine/ui/Text.h"

#include "engine/core/Engine.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Text::Text() {
  // A label's room is made with it (while its screen is built): a counter's longer number
  // then allocates nothing in play.
  constexpr size_t kRoom = 24;
  decoded_.reserve(kRoom);
  layout_.glyphs.reserve(kRoom);
}

Font* Text::font() {
  // A font given to SetFont wins over fontStyle, which is read only while no font is held.
  if (!font_) font_ = engine().GetSystem<FontLibrary>().Get(fontStyle == FontStyle::Bold ? FontLibrary::kBold : FontLibrary::kDefault);
  return font_.get();
}

TextSettings Text::Settings() const {
  TextSettings s;
  s.fontSize = static_cast<float>(fontSize);
  s.alignment = alignment;
  s.wrap = wrap;
  s.truncate = truncate;
  s.lineSpacing = lineSpacing;
  return s;
}

Text::LayoutKey Text::CurrentKey() {
  return {font(), rectTransform()->rect(), Settings(), resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize, shrinkToFit, TextScale()};
}

float Text::fontSizeUsed() {
  // A fitted size costs a few layouts: the drawn one stands while nothing it hangs on changed.
  if (layoutKey_.font && text_ == layoutText_ && CurrentKey() == layoutKey_) return layoutSize_;
  return FitSize();
}

float Text::FitSize() {
  Font* f = font();
  const float scale = TextScale();
  const bool shrinks = !resizeTextForBestFit && shrinkToFit > 0.0f;
  if (!f || (!resizeTextForBestFit && !shrinks && scale <= 1.0f)) return static_cast<float>(fontSize);
  DecodeUtf8(text_, decoded_);
  const std::u32string& text = decoded_;
  const Rect box = rectTransform()->rect();
  const int lo = resizeTextForBestFit ? resizeTextMinSize : fontSize;
  const int hi = static_cast<int>(std::lround(static_cast<float>(resizeTextForBestFit ? resizeTextMaxSize : fontSize) * std::max(scale, 1.0f)));
  float size = resizeTextForBestFit || scale > 1.0f ? BestFitSize(*f, text, box, Settings(), lo, std::max(lo, hi)) : static_cast<float>(fontSize);
  if (!shrinks) return size;
  // Grown by the text size as far as whole lines fit; shrunk only when even that is not drawn
  // inside the box.
  TextSettings s = Settings();
  s.fontSize = size;
  thread_local TextLayoutResult trial;
  LayoutText(*f, text, box, s, trial);
  if (trial.inkFits) return size;
  const int floor = std::max(1, static_cast<int>(std::floor(static_cast<float>(fontSize) * std::min(shrinkToFit, 1.0f))));
  return BestFitSize(*f, text, box, Settings(), floor, std::max(floor, static_cast<int>(size)), true);
}

float Text::TextScale() const {
  const UiSystem* ui = engine().FindSystem<UiSystem>();
  return ui ? ui->textScale : 1.0f;
}

TextLayoutResult Text::Layout() {
  Font* f = font();
  if (!f) return {};
  TextSettings s = Settings();
  s.fontSize = fontSizeUsed();
  return LayoutText(*f, DecodeUtf8(text_), rectTransform()->rect(), s);
}

float Text::preferredWidth() { return Layout().preferredWidth; }
float Text::preferredHeight() { return Layout().preferredHeight; }

void Text::AppendGlyphs(Font& font, const TextLayoutResult& layout, float size, const Color& c, UiMesh& mesh) {
  for (const LaidGlyph& g : layout.glyphs) {
    const Font::Baked& b = font.Bake(g.codepoint);
    if (b.empty) continue;
    // Baked quads are in units of the font size: an edge at 0.5 lies 20 units from the pen at size
    // 40.
    Vector2 lo = g.pen + b.quad.min() * size, hi = g.pen + b.quad.max() * size;
    mesh.AddQuad(lo, hi, b.uv.min(), b.uv.max(), c);
  }
}

void Text::PopulateMesh(UiMesh& mesh) {
  Font* f = font();
  if (!f || text_.empty()) return;
  // Laid out again only when the text, its font, box or settings changed; a colour tween
  // just recolours the same glyphs.
  const LayoutKey key = CurrentKey();
  if (!(key == layoutKey_) || text_ != layoutText_) {
    layoutSize_ = FitSize();
    TextSettings s = key.settings;
    s.fontSize = layoutSize_;
    DecodeUtf8(text_, decoded_);
    LayoutText(*f, decoded_, key.rect, s, layout_);
    layoutKey_ = key;
    layoutText_.assign(text_);
  }
  AppendGlyphs(*f, layout_, layoutSize_, drawColor(), mesh);
}

}  // namespace engine::ui
