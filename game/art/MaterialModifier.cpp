#include "game/art/MaterialModifier.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/Renderer.h"

engine::Color MaterialModifier::WithHue(const engine::Color& c, float hue) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  const float v = mx, s = mx > 0.0f ? (mx - mn) / mx : 0.0f;
  const float h = std::clamp(hue, 0.0f, 1.0f) * 6.0f;
  const int k = static_cast<int>(h) % 6;
  const float f = h - std::floor(h), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (k) {
    case 0: return {v, t, p, c.a};
    case 1: return {q, v, p, c.a};
    case 2: return {p, v, t, c.a};
    case 3: return {p, q, v, c.a};
    case 4: return {t, p, v, c.a};
    default: return {v, p, q, c.a};
  }
}

void MaterialModifier::Start() {
  auto* r = GetComponent<engine::MeshRenderer>();
  if (!r) return;
  const engine::Color c = isRandom ? WithHue(mainColor, engine().random().value()) : mainColor;
  engine::MaterialPropertyBlock block;
  r->GetPropertyBlock(block);
  block.SetColor("_Color", c);
  r->SetPropertyBlock(block);
}
