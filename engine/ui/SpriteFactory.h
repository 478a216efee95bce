#pragma once
// Panels and button backgrounds drawn in code, and sprites made from drawings. Every drawing
// is a pure function of its arguments: the same call gives the same pixels.
#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Pixmap.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class SpriteFactory {
 public:
  // A rounded rectangle, shaded from bottom to top with a darker rim, for 9-slicing with a
  // border of `radius` + 2 pixels on each side.
  static Pixmap DrawRoundedPanel(int width, int height, float radius, const Color& bottom, const Color& top, const Color& rim);

  // A drawing as a sprite on a texture of its own (a texture per call).
  static SpriteRef FromPixmap(const Pixmap& pixels, std::string_view name);
  // The same for a drawing of width x height pixels that `draw` makes the first time the
  // texture's pixels are needed (never in a headless run).
  static SpriteRef FromDrawing(int width, int height, std::function<Pixmap()> draw, std::string_view name);
  // A 9-sliced panel sprite: border = radius + 3 texels on each side.
  static SpriteRef PanelSprite(int width, int height, float radius, const Color& bottom, const Color& top, const Color& rim);
};

}  // namespace engine::ui
