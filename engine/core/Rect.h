#pragma once
// An axis-aligned rectangle: x, y of its minimum corner plus width and height.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included on the minimum side, excluded on the maximum side, so that two rects
  // sharing an edge never both hold a point.
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  static Rect MinMax(Vector2 lo, Vector2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
  Rect Intersect(const Rect& o) const {
    Vector2 lo = glm::max(min(), o.min()), hi = glm::min(max(), o.max());
    return MinMax(lo, glm::max(lo, hi));
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine

// The UI toolkit's rectangles are the same thing.
namespace engine::ui {
using engine::Rect;
}  // namespace engine::ui
