#pragma once
// A cooldown bar in the world: a background and a bar, always turned to the camera. SetValue(p)
// draws the bar p of its full width (clamped to 0..1; not-a-number reads as 0), from its left
// end: the bar is a pivot at that end whose x scale is the fraction, as the engine has no
// sliced world sprite.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class CameraController;

class CooldownSprite : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> cooldownBar, background;
  engine::Ref<CameraController> mainCamera;

  engine::Transform* CooldownBar() const { return cooldownBar.Get(); }
  engine::Transform* Background() const { return background.Get(); }
  void Start() override;
  void SetValue(float p);
  float value() const { return value_; }
  void LateUpdate() override;

 private:
  float value_ = 1.0f;
};
