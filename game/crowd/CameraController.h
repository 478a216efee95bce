#pragma once
// The camera rig: its parent follows the crowd root; the camera frames lobby, run and arena.
// The controller sits on the camera object itself.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class CameraController : public engine::Behaviour {
 public:
  // The lens used when the object carries no render Camera (headless runs).
  static constexpr float kFieldOfView = 60.0f;
  static constexpr float kNear = 0.01f;
  static constexpr float kFar = 100.0f;

  engine::Ref<engine::Transform> Parent;
  engine::Ref<engine::Transform> target;

  void Init() {}
  // Lobby framing; the callback is not used.
  void SetupCamera(void (*done)());
  void EnterIngame();
  void UpdateCamInGame();
  // Battle framing; a boss arena gets the closer, higher view.
  void EnterEndgame(bool isLevelBoss);
  // Whether a world point lies inside the camera's view volume (on a plane counts as inside):
  // the render Camera's frustum when the object has one, else the same computation with the
  // lens above and the screen's aspect.
  bool isVisible(const engine::Vector3& objectCheck) const;

  // The six-plane test without a renderer: a camera at `position` turned by `rotation`,
  // looking along its +z with a vertical field of view.
  static bool InsideView(const engine::Vector3& position, const engine::Quaternion& rotation, float fovDegrees, float aspect,
                         float nearClip, float farClip, const engine::Vector3& point);

 private:
  void SetParentFollowTarget();
};
