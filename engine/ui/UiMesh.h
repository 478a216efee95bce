#pragma once
// Triangles a UI graphic hands to the renderer, in the graphic's own space (pivot at 0).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

struct UiVertex {
  Vector2 position{0, 0};
  Vector2 uv{0, 0};
  Color color;
};

struct UiMesh {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& c) {
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, c});
    vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, c});
    vertices.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}, c});
    vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, c});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // Total area covered by the triangles (sum of their absolute areas).
  float Area() const;
};

}  // namespace engine::ui
