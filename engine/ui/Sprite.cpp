/*
 * Builds a sprite over a texture, keeping a copy of its size so that uv() needs no access to the
 * texture.
 */
#include "engine/ui/Sprite.h"

#include "engine/render/Texture.h"

namespace engine::ui {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect region, Vector2 pivot, float pixelsPerUnit, Vector4 border) {
  auto s = std::make_shared<Sprite>();
  if (texture) {
    s->name = texture->name;
    s->textureSize = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  }
  s->rect = region.width > 0 && region.height > 0 ? region : Rect{0, 0, s->textureSize.x, s->textureSize.y};
  // Moved only once the name and size have been read, since the parameter is null afterwards.
  s->texture = std::move(texture);
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit;
  s->border = border;
  return s;
}

}  // namespace engine::ui
