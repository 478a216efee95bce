#pragma once
// The camera rig: its parent follows the crowd root; the camera frames lobby, run and arena.
// The controller sits on the camera object itself.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

class CameraController : public engine::Behaviour {
 public:
  // The lens used when the object carries no render Camera (headless runs).
  static constexpr float kFieldOfView = 60.0f;
  static constexpr float kNear = 0.01f;
  static constexpr float kFar = 100.0f;

  engine::Ref<engine::Transform> Parent;
  engine::Ref<engine::Transform> target;

  void Init() {}
  // The lobby's framing (a 9:16 screen; the lobby's buttons down both sides and along the
  // bottom). A single monster keeps the design's close-up; a crowd within kLobbyClearRadius
  // stands clear of the buttons once centred on the ground point kLobbyAnchorZ ahead of the
  // rig; a bigger one pulls the camera back in proportion.
  static constexpr float kLobbyClearRadius = 0.11f;
  static constexpr float kLobbyAnchorZ = -0.02f;

  // Lobby framing; the callback is not used.
  void SetupCamera(void (*done)());
  // The lobby pose for `monsters` standing around `centre` (world) within `radius`, by the
  // framing above. Animated: a short glide (the CROWD upgrade), else at once.
  void FrameLobbyCrowd(const engine::Vector3& centre, float radius, int monsters, bool animated);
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
  static bool InsideView(const engine::Vector3& position, const engine::Quaternion& rotation, float fovDegrees, float aspect, float nearClip,
                         float farClip, const engine::Vector3& point);

 private:
  void SetParentFollowTarget();
  engine::Tween framing_;
};
