#pragma once
// A random tint: when it starts the object's renderer gets a colour of random hue with
// mainColor's saturation and value (or mainColor itself), through its property block, so the
// shared material stays as it is.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class MaterialModifier : public engine::Behaviour {
 public:
  bool isRandom = true;
  engine::Color mainColor = engine::Color(0.9f, 0.4f, 0.3f);

  void Start() override;
  // mainColor with its hue replaced by `hue` (0..1).
  static engine::Color WithHue(const engine::Color& c, float hue);
};
