/*
 * Gives one object its tint by keeping a colour's saturation, value and alpha and replacing the
 * hue.
 */
#include "game/art/MaterialModifier.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/Renderer.h"

engine::Color MaterialModifier::WithHue(const engine::Color& c, float hue) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  // Black has mx of 0, so its saturation is set to 0 instead of dividing by zero.
  return engine::ColorFromHSV(std::clamp(hue, 0.0f, 1.0f), mx > 0.0f ? (mx - mn) / mx : 0.0f, mx, c.a);
}

void MaterialModifier::Start() {
  auto* r = GetComponent<engine::MeshRenderer>();
  if (!r) return;
  const engine::Color c = isRandom ? WithHue(mainColor, engine().random().value()) : mainColor;
  engine::MaterialPropertyBlock block;
  // Read first, so that overrides already in the block survive the write.
  r->GetPropertyBlock(block);
  block.SetColor("_Color", c);
  r->SetPropertyBlock(block);
}
