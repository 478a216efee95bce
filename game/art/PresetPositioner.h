#pragma once
// Puts its object at a stored place when enabled (when canSet): local or world position and
// rotation, and the local scale. SetPosition stores where it stands now.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class PresetPositioner : public engine::Behaviour {
 public:
  engine::Vector3 presetPosition{0.0f};
  engine::Quaternion presetRotation{1, 0, 0, 0};
  engine::Vector3 presetScale{1.0f};
  bool canSet = false;
  bool isLocally = true;

  void OnEnable() override;
  void SetPosition();
};
