#pragma once
// A pulsing material value: every frame the float `propertyName` of the renderer's material
// slot moves by `speed` (per frame, not per second), turning back at valueMin and valueMax.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Renderer;
}

class MaterialValueModifier : public engine::Behaviour {
 public:
  int32_t targetMaterialSlot = 0;
  std::string propertyName = "_MainTex";
  float valueMin = 0.0f, valueMax = 1.0f;
  float speed = 0.1f;
  engine::Ref<engine::Renderer> rend;
  float value = 0.0f;

  void Start() override;
  void Update() override;
  // One frame's step of `value` (also for tests).
  void Advance();
};
