#pragma once
// A region of a texture shown by UI images (and sprite renderers): the region in texels,
// the pivot as a fraction of it, pixels per unit, and a 9-slice border in texels
// (left, bottom, right, top) that sliced images keep unscaled.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace engine {
class Texture;
}  // namespace engine

namespace engine::ui {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Vector2 textureSize{0, 0};  // texels of the whole texture
  Rect rect;                  // texels, origin at the texture's bottom-left
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  Vector4 border{0, 0, 0, 0};

  // A sprite over a region of `texture` (the whole texture when `region` is empty).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect region = {}, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f, Vector4 border = Vector4(0));

  // The region in texture coordinates (0..1, v up).
  Rect uv() const {
    if (textureSize.x <= 0 || textureSize.y <= 0) return {0, 0, 1, 1};
    return {rect.x / textureSize.x, rect.y / textureSize.y, rect.width / textureSize.x, rect.height / textureSize.y};
  }
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine::ui
