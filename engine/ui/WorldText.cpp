/*
 * Turns a string into glyph quads around the object's origin and adds them to a mesh supplied by
 * the caller. BuildMesh picks the font, fits the layout to maxWidth and keeps the resulting quads
 * for later calls. Enabling and disabling the component adds it to and removes it from the
 * UiSystem's list.
 */
#include "engine/ui/WorldText.h"

#include "engine/core/Engine.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Font* WorldText::font() {
  if (!font_) font_ = engine().GetSystem<FontLibrary>().Get(bold ? FontLibrary::kBold : FontLibrary::kDefault);
  return font_.get();
}

TextLayoutResult WorldText::LayoutAt(Font& f, float emSize) const {
  TextSettings s;
  s.fontSize = emSize;
  s.alignment = anchor;
  s.wrap = false;
  s.lineSpacing = lineSpacing;
  // A rectangle of no size at the origin: alignment then anchors the block at the origin.
  return LayoutText(f, DecodeUtf8(text_), ui::Rect{0, 0, 0, 0}, s);
}

WorldText::Fitted WorldText::Fit(Font& f) const {
  Fitted out{LayoutAt(f, size), size};
  if (maxWidth > 0.0f && out.layout.preferredWidth > maxWidth) {
    // The em shrinks by the ratio of allowed to measured width: size 2, maxWidth 3 and a measured
    // width of 6 give 2 * 3 / 6 = 1. The text is then laid out again at that em.
    out.em = size * maxWidth / out.layout.preferredWidth;
    out.layout = LayoutAt(f, out.em);
  }
  return out;
}

TextLayoutResult WorldText::Layout() {
  Font* f = font();
  return f ? Fit(*f).layout : TextLayoutResult{};
}

void WorldText::BuildMesh(ui::UiMesh& mesh) {
  Font* f = font();
  if (!f || text_.empty()) return;
  // Laid out again only when something that shapes it changed: most labels stand still.
  const MeshKey key{f, size, color, anchor, lineSpacing, maxWidth};
  if (!(key == meshKey_) || text_ != meshText_) {
    cached_.Clear();
    Fitted fit = Fit(*f);
    ui::Text::AppendGlyphs(*f, fit.layout, fit.em, color, cached_);
    meshKey_ = key;
    meshText_ = text_;
  }
  // Cached indices count from 0, so they are shifted past the vertices already in the mesh: with 8
  // present, index 2 becomes 10.
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), cached_.vertices.begin(), cached_.vertices.end());
  for (uint32_t i : cached_.indices) mesh.indices.push_back(base + i);
}

void WorldText::OnEnable() { engine().GetSystem<ui::UiSystem>().RegisterWorldText(this); }

void WorldText::OnDisable() {
  if (auto* ui = engine().FindSystem<ui::UiSystem>()) ui->UnregisterWorldText(this);
}

}  // namespace engine
