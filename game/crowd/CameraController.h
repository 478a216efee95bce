#pragma once
// The camera rig: its parent follows the crowd root; the camera frames lobby, run and arena.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class CameraController : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> Parent;
  engine::Ref<engine::Transform> target;

  void Init() {}
  void SetupCamera(void (*done)());
  void EnterIngame();
  void UpdateCamInGame();
  void EnterEndgame(bool isLevelBoss);

 private:
  void SetParentFollowTarget();
};
