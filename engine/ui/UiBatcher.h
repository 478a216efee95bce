#pragma once
// Turns the UI system's draw list into screen-space triangles grouped into as few draw
// batches as drawing order allows: graphics that sample the same texture with the same
// material, clip and outline share a batch, also across graphics of other states that they do
// not overlap (a row of buttons, each a panel, an icon and a label, is three batches, not three
// per button). A graphic is drawn after everything listed before it that it overlaps, so the
// picture is the one drawing each in turn gives. CPU only; the renderer uploads the result. Vertex positions are screen pixels (origin bottom-left);
// colours carry the canvas-group alpha.
#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {
class Font;
}  // namespace engine

namespace engine::ui {

struct UiBatch {
  const Texture* texture = nullptr;  // null: plain white
  Font* font = nullptr;              // FontSdf batches sample this font's atlas
  UiMaterial material = UiMaterial::Sprite;
  bool clipped = false;
  Rect clip;
  Color outlineColor = Color::Clear();
  float outlineWidth = 0;  // in distance-field units: 0..0.5 of the field's range
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;

  // Whether two batches draw with the same state (and so may be one draw).
  bool SameState(const UiBatch& o) const {
    return texture == o.texture && font == o.font && material == o.material && clipped == o.clipped && (!clipped || clip == o.clip) &&
           outlineColor == o.outlineColor && outlineWidth == o.outlineWidth;
  }
};

class UiBatcher {
 public:
  UiBatcher();
  void Build(const std::vector<UiSystem::DrawItem>& items);
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<UiBatch>& batches() const { return batches_; }

 private:
  std::vector<UiVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<UiBatch> batches_;
  // Per batch: a box around each graphic it draws (one box, not their union, so that two columns
  // of buttons do not seem to cover the space between them), kept from frame to frame.
  std::vector<std::vector<Rect>> boxes_;
  std::vector<std::vector<uint32_t>> lists_;  // per batch: its indices, kept from frame to frame
  UiMesh scratch_;
};

}  // namespace engine::ui
