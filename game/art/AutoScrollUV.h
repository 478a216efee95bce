#pragma once
// A scrolling texture: the offset of `propertyName` on a material slot moves by scrollSpeed a
// second (conveyor belts, flowing signs).
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Renderer;
}

class AutoScrollUV : public engine::Behaviour {
 public:
  int32_t targetMaterialSlot = 0;
  std::string propertyName = "_MainTex";
  engine::Vector2 scrollSpeed{0.0f, 0.5f};
  engine::Ref<engine::Renderer> rend;
  engine::Vector2 offset{0.0f};

  void Start() override;
  void Update() override;
};
