#include "engine/ui/UiBatcher.h"

#include <limits>

#include "engine/core/Transform.h"
#include "engine/text/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {
// How far back a graphic looks for a batch of its state: a screen's repeating rows are near.
constexpr size_t kLookBack = 16;

// Boxes kept per batch; past that, new ones widen the last (a list of many labels).
constexpr size_t kBoxesPerBatch = 32;

bool Overlap(const Rect& a, const Rect& b) {
  // Touching counts: a shared edge may hold pixels of both.
  return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}
bool OverlapsAny(const std::vector<Rect>& boxes, const Rect& b) {
  for (const Rect& a : boxes)
    if (Overlap(a, b)) return true;
  return false;
}
Rect Around(const Rect& a, const Rect& b) { return Rect::MinMax(glm::min(a.min(), b.min()), glm::max(a.max(), b.max())); }
}  // namespace

UiBatcher::UiBatcher() {
  // Room for a busy screen: the lists are refilled each frame and must not grow in play.
  constexpr size_t kQuads = 2048;
  vertices_.reserve(kQuads * 4);
  indices_.reserve(kQuads * 6);
  batches_.reserve(256);
  scratch_.vertices.reserve(256 * 4);
  scratch_.indices.reserve(256 * 6);
}

void UiBatcher::Build(const std::vector<UiSystem::DrawItem>& items) {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  for (const UiSystem::DrawItem& item : items) {
    Graphic* g = item.graphic;
    if (item.alpha <= 0) continue;
    scratch_.Clear();
    g->PopulateMesh(scratch_);
    if (scratch_.indices.empty()) continue;

    UiBatch state;
    state.material = g->material();
    state.texture = g->mainTexture();
    state.clipped = item.clipped;
    state.clip = item.clip;
    if (auto* text = detail::CastComponent<Text>(g)) {
      state.font = text->font();
      state.texture = nullptr;
      float size = text->fontSizeUsed();
      if (text->outlineWidth > 0 && size > 0) {
        // Field range in canvas units at this size: kSdfRange texels of a kBakeEm em.
        float range = Font::kSdfRange / Font::kBakeEm * size;
        state.outlineWidth = math::Clamp(text->outlineWidth / range * 0.5f, 0.0f, 0.45f);
        state.outlineColor = text->outlineColor;
        state.outlineColor.a *= item.alpha * text->drawColor().a;
      }
    }

    const Matrix4& m = g->transform()->localToWorldMatrix();
    auto base = static_cast<uint32_t>(vertices_.size());
    Vector2 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
    for (UiVertex v : scratch_.vertices) {
      Vector4 p = m * Vector4(v.position.x, v.position.y, 0, 1);
      v.position = {p.x, p.y};
      v.color.a *= item.alpha;
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      vertices_.push_back(v);
    }
    const Rect box = Rect::MinMax(lo, hi);

    // The latest batch of this state that nothing drawn after it overlaps this graphic.
    size_t target = batches_.size();
    for (size_t k = batches_.size(); k > 0 && batches_.size() - k < kLookBack; --k) {
      if (batches_[k - 1].SameState(state)) {
        target = k - 1;
        break;
      }
      if (OverlapsAny(boxes_[k - 1], box)) break;
    }
    if (target == batches_.size()) {
      batches_.push_back(state);
      if (lists_.size() < batches_.size()) lists_.emplace_back();
      if (boxes_.size() < batches_.size()) boxes_.emplace_back().reserve(kBoxesPerBatch);
      lists_[target].clear();
      boxes_[target].clear();
      boxes_[target].push_back(box);
    } else if (boxes_[target].size() < kBoxesPerBatch) {
      boxes_[target].push_back(box);
    } else {
      boxes_[target].back() = Around(boxes_[target].back(), box);
    }
    std::vector<uint32_t>& list = lists_[target];
    for (uint32_t i : scratch_.indices) list.push_back(base + i);
  }
  for (size_t k = 0; k < batches_.size(); ++k) {
    batches_[k].firstIndex = static_cast<uint32_t>(indices_.size());
    batches_[k].indexCount = static_cast<uint32_t>(lists_[k].size());
    indices_.insert(indices_.end(), lists_[k].begin(), lists_[k].end());
  }
}

}  // namespace engine::ui
