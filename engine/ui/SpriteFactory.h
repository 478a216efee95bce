#pragma once
// Icons and button backgrounds drawn in code, so the game needs no picture files. Every
// drawing is a pure function of its arguments: the same call gives the same pixels.
#include "engine/core/Math.h"
#include "engine/ui/Pixmap.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

enum class Icon { Coin, Key, Lock, Gift, MonsterFace, Hat, PetPaw, Star, Video, Lightning, Circle };

class SpriteFactory {
 public:
  // A square icon of `size` pixels on a transparent background. `tint` colours the main
  // body of icons that come in colours (monster face, hat, star); white keeps the default.
  static Pixmap DrawIcon(Icon icon, int size, const Color& tint = Color::White());
  // A rounded rectangle, shaded from bottom to top with a darker rim, for 9-slicing with a
  // border of `radius` + 2 pixels on each side.
  static Pixmap DrawRoundedPanel(int width, int height, float radius, const Color& bottom, const Color& top, const Color& rim);

  // The same drawings as sprites on textures of their own (a texture per call).
  static SpriteRef IconSprite(Icon icon, int size, const Color& tint = Color::White());
  // A 9-sliced panel sprite: border = radius + 3 texels on each side.
  static SpriteRef PanelSprite(int width, int height, float radius, const Color& bottom, const Color& top, const Color& rim);
};

}  // namespace engine::ui
