#pragma once
// A directional light shining along its transform's +z. The renderer uses the first enabled
// light; surfaces also get RenderSettings::ambientLight.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Light : public Behaviour {
 public:
  Color color = Color::White();
  float intensity = 1.0f;

  Vector3 direction() const { return transform()->forward(); }
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
