/*
 * Builds sprites whose pixels come from code, either copied from a finished Pixmap or produced by
 * a callback the texture holds. Each call makes its own texture and wraps it with Sprite::Create.
 */
#include "engine/ui/SpriteFactory.h"

#include <algorithm>
#include <string>

#include "engine/render/Texture.h"

namespace engine::ui {

Pixmap SpriteFactory::DrawRoundedPanel(int width, int height, float radius, const Color& bottom, const Color& top, const Color& rim) {
  Pixmap p(width, height);
  Vector2 size{static_cast<float>(width), static_cast<float>(height)};
  p.FillRoundedRect({0.5f, 0.5f}, size - Vector2(0.5f), radius, rim);
  // The fill sits 2.5 pixels inside the rim shape, and its radius shrinks by as much so the band
  // stays even round the corners: radius 12 becomes 9.5.
  p.FillRoundedRectGradient({3, 3}, size - Vector2(3), std::max(radius - 2.5f, 0.0f), bottom, top);
  return p;
}

SpriteRef SpriteFactory::FromPixmap(const Pixmap& pixels, std::string_view name) {
  auto tex = std::make_shared<Texture>(pixels.ToImage());
  tex->name = name;
  return Sprite::Create(std::move(tex));
}

SpriteRef SpriteFactory::FromDrawing(int width, int height, std::function<Pixmap()> draw, std::string_view name) {
  auto tex = std::make_shared<Texture>(width, height, [draw = std::move(draw)] { return draw().ToImage(); });
  tex->name = name;
  return Sprite::Create(std::move(tex));
}

SpriteRef SpriteFactory::PanelSprite(int width, int height, float radius, const Color& bottom, const Color& top, const Color& rim) {
  // Captured by value, since the drawing can run after this call has returned.
  auto tex = std::make_shared<Texture>(width, height, [=] { return DrawRoundedPanel(width, height, radius, bottom, top, rim).ToImage(); });
  tex->name = "panel";
  // The corner curves end at radius + 0.5, so the border holds them whole and stretching leaves
  // them undistorted.
  float b = radius + 3.0f;
  return Sprite::Create(std::move(tex), {}, {0.5f, 0.5f}, 100.0f, Vector4(b, b, b, b));
}

}  // namespace engine::ui
