/*
 * Flattens the draw list, in order, into one vertex array and one index array, with batches as
 * consecutive index ranges. Each visible graphic fills the scratch mesh in its own space; its
 * state is compared with the last batch only, then its vertices are moved by its world matrix and
 * faded by the item's alpha.
 */
#include "engine/ui/UiBatcher.h"

#include "engine/core/Transform.h"
#include "engine/text/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {
bool SameState(const UiBatch& a, const UiBatch& b) {
  return a.texture == b.texture && a.font == b.font && a.material == b.material && a.clipped == b.clipped &&
         (!a.clipped || a.clip == b.clip) && a.outlineColor == b.outlineColor && a.outlineWidth == b.outlineWidth;
}
}  // namespace

void UiBatcher::Build(const std::vector<UiSystem::DrawItem>& items) {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  for (const UiSystem::DrawItem& item : items) {
    Graphic* g = item.graphic;
    if (item.alpha <= 0) continue;
    scratch_.Clear();
    g->PopulateMesh(scratch_);
    // Leaving before the state comparison means an empty graphic neither opens a batch nor splits
    // one.
    if (scratch_.indices.empty()) continue;

    UiBatch state;
    state.material = g->material();
    state.texture = g->mainTexture();
    state.clipped = item.clipped;
    state.clip = item.clip;
    if (auto* text = dynamic_cast<Text*>(g)) {
      state.font = text->font();
      state.texture = nullptr;
      float size = text->fontSizeUsed();
      if (text->outlineWidth > 0 && size > 0) {
        // Field range in canvas units at this size: kSdfRange texels of a kBakeEm em.
        float range = Font::kSdfRange / Font::kBakeEm * size;
        // The glyph edge is at 0.5, so an outline of a fifth of the range gives 0.1, and one of
        // the full range gives 0.5, cut to 0.45.
        state.outlineWidth = math::Clamp(text->outlineWidth / range * 0.5f, 0.0f, 0.45f);
        state.outlineColor = text->outlineColor;
        state.outlineColor.a *= item.alpha * text->drawColor().a;
      }
    }
    if (batches_.empty() || !SameState(batches_.back(), state)) {
      state.firstIndex = static_cast<uint32_t>(indices_.size());
      batches_.push_back(state);
    }

    Matrix4 m = g->transform()->localToWorldMatrix();
    auto base = static_cast<uint32_t>(vertices_.size());
    for (UiVertex v : scratch_.vertices) {
      Vector4 p = m * Vector4(v.position.x, v.position.y, 0, 1);
      v.position = {p.x, p.y};
      v.color.a *= item.alpha;
      vertices_.push_back(v);
    }
    // Mesh indices start at 0 for each graphic: with 8 vertices already stored, index 2 becomes
    // 10.
    for (uint32_t i : scratch_.indices) indices_.push_back(base + i);
    batches_.back().indexCount += static_cast<uint32_t>(scratch_.indices.size());
  }
}

}  // namespace engine::ui
