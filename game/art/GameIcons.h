#pragma once
// The game's icons drawn in code, so that it needs no picture files. Every drawing is a pure
// function of its arguments: the same call gives the same pixels.
#include "engine/core/Math.h"
#include "engine/ui/Pixmap.h"
#include "engine/ui/Sprite.h"

enum class GameIcon { Coin, Key, Lock, Gift, MonsterFace, Hat, PetPaw, Star, Video, Lightning, Circle, Map, NoNetwork };
inline constexpr size_t kGameIconCount = static_cast<size_t>(GameIcon::NoNetwork) + 1;

class GameIcons {
 public:
  // A square icon of `size` pixels on a transparent background. `tint` colours the main
  // body of icons that come in colours (monster face, hat, star); white keeps the default.
  static engine::ui::Pixmap Draw(GameIcon icon, int size, const engine::Color& tint = engine::Color::White());
  // The same drawing as a sprite on a texture of its own (a texture per call), drawn when its
  // pixels are first needed: a headless run never draws it.
  static engine::ui::SpriteRef Sprite(GameIcon icon, int size, const engine::Color& tint = engine::Color::White());
};
