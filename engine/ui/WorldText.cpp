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

void WorldText::LayoutAt(Font& f, float emSize, TextLayoutResult& out) const {
  TextSettings s;
  s.fontSize = emSize;
  s.alignment = anchor;
  s.wrap = false;
  s.lineSpacing = lineSpacing;
  // A rectangle of no size at the origin: alignment then anchors the block at the origin.
  LayoutText(f, decoded_, ui::Rect{0, 0, 0, 0}, s, out);
}

WorldText::WorldText() {
  // Room made with the label (while its level is built) for what a counter comes to show, so
  // that a label first drawn, or 9 becoming 10, allocates nothing in play.
  constexpr size_t kRoom = 24;
  decoded_.reserve(kRoom);
  fitted_.layout.glyphs.reserve(kRoom);
  cached_.vertices.reserve(kRoom * 4);
  cached_.indices.reserve(kRoom * 6);
  meshText_.reserve(kRoom);
  warmedText_.reserve(kRoom);
}

void WorldText::Fit(Font& f, Fitted& out) {
  DecodeUtf8(text_, decoded_);
  out.em = size;
  LayoutAt(f, size, out.layout);
  if (maxWidth > 0.0f && out.layout.preferredWidth > maxWidth) {
    out.em = size * maxWidth / out.layout.preferredWidth;
    LayoutAt(f, out.em, out.layout);
  }
}

TextLayoutResult WorldText::Layout() {
  Font* f = font();
  if (!f) return {};
  Fitted fit;
  Fit(*f, fit);
  return fit.layout;
}

void WorldText::BuildMesh(ui::UiMesh& mesh) {
  Font* f = font();
  if (!f || text_.empty()) return;
  // Laid out again only when something that shapes it changed: most labels stand still.
  const MeshKey key{f, size, color, anchor, lineSpacing, maxWidth};
  if (!(key == meshKey_) || text_ != meshText_) {
    cached_.Clear();
    Fit(*f, fitted_);
    ui::Text::AppendGlyphs(*f, fitted_.layout, fitted_.em, color, cached_);
    meshKey_ = key;
    meshText_.assign(text_);
  }
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), cached_.vertices.begin(), cached_.vertices.end());
  for (uint32_t i : cached_.indices) mesh.indices.push_back(base + i);
}

void WorldText::WarmGlyphs() {
  Font* f = font();
  if (!f || (f == warmedFont_ && text_ == warmedText_)) return;
  DecodeUtf8(text_, decoded_);
  f->Warm(decoded_);
  warmedFont_ = f;
  warmedText_.assign(text_);
}

void WorldText::OnEnable() { engine().GetSystem<ui::UiSystem>().RegisterWorldText(this); }

void WorldText::OnDisable() {
  if (auto* ui = engine().FindSystem<ui::UiSystem>()) ui->UnregisterWorldText(this);
}

}  // namespace engine
