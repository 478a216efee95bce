/*
 * Sums half the absolute cross product of two edges per triangle, so winding does not matter and
 * overlaps count twice.
 */
#include "engine/ui/UiMesh.h"

#include <cmath>

namespace engine::ui {

float UiMesh::Area() const {
  float sum = 0;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vector2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position, c = vertices[indices[i + 2]].position;
    sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return sum;
}

}  // namespace engine::ui
