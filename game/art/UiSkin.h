#pragma once
// The lobby look's shared sprites, drawn once per engine on first use: a white button face
// with a darker lip (tinted per button by the image colour, so every button batches on one
// texture), a translucent dark panel, a pill for counters, a badge and the icons.
#include <array>

#include "engine/core/EngineSystem.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "game/art/GameIcons.h"

namespace engine {
class Engine;
}

class UiSkin : public engine::EngineSystem {
 public:
  explicit UiSkin(engine::Engine&) {}

  static constexpr float kButtonRadius = 34.0f;
  static constexpr float kButtonLip = 12.0f;  // canvas units of the darker bottom edge

  const engine::ui::SpriteRef& Button();
  const engine::ui::SpriteRef& Panel();
  // The same panel, opaque: for dialogs, which must hide what is behind them.
  const engine::ui::SpriteRef& SolidPanel();
  const engine::ui::SpriteRef& Pill();
  const engine::ui::SpriteRef& Badge();
  const engine::ui::SpriteRef& Icon(GameIcon icon);

 private:
  engine::ui::SpriteRef button_, panel_, solidPanel_, pill_, badge_;
  std::array<engine::ui::SpriteRef, kGameIconCount> icons_;
};
