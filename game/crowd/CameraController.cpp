#include "game/crowd/CameraController.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenShortcuts.h"

void CameraController::SetParentFollowTarget() {
  engine::Transform* p = Parent.Get();
  engine::Transform* t = target.Get();
  if (!p || !t) return;
  p->SetPosition(t->position());
  engine::Vector3 e = t->eulerAngles();
  // Roll is zeroed, so a target that banks does not tilt the picture.
  p->SetEulerAngles({e.x, e.y, 0});
}

namespace {
const engine::Vector3 kLobbyPosition{0, 0.25f, -0.3f};
}  // namespace

void CameraController::SetupCamera(void (*)()) {
  framing_.Kill();
  transform()->SetLocalPosition(kLobbyPosition);
  transform()->SetLocalEulerAngles({36, 0, 0});
  SetParentFollowTarget();
}

void CameraController::FrameLobbyCrowd(const engine::Vector3& centre, float radius, int monsters, bool animated) {
  SetParentFollowTarget();
  const engine::Transform* rig = transform()->parent();
  const engine::Vector3 c = rig ? rig->InverseTransformPoint(centre) : centre;
  // A single monster (of any model) keeps the design's close-up. A crowd is centred on the ground
  // point the design's pose shows a little below the middle of the screen, where the lobby's
  // buttons leave the widest room, and k times as far as the pose is from that point shows
  // a crowd k times as wide as a clear one.
  const float k = std::max(1.0f, radius / kLobbyClearRadius);
  const engine::Vector3 anchor{0, c.y, kLobbyAnchorZ};
  const engine::Vector3 to = monsters <= 1 ? kLobbyPosition : c + (kLobbyPosition - anchor) * k;
  framing_.Kill();
  if (animated)
    framing_ = engine::DOLocalMove(transform(), to, 0.5f).SetEase(engine::Ease::OutSine);
  else
    transform()->SetLocalPosition(to);
}

void CameraController::EnterIngame() {
  framing_.Kill();
  engine::DOLocalMove(transform(), {0, 0.52f, -0.4704f}, 1.5f);
  engine::DOLocalRotate(transform(), {42, 0, 0}, 1.5f);
}

void CameraController::UpdateCamInGame() { SetParentFollowTarget(); }

void CameraController::EnterEndgame(bool isLevelBoss) {
  framing_.Kill();
  if (isLevelBoss) {
    engine::DOLocalMove(transform(), {0, 0.35f, -0.16f}, 2.0f).SetEase(engine::Ease::OutQuad);
    engine::DOLocalRotate(transform(), {30, 0, 0}, 1.5f);
  } else {
    engine::DOLocalMove(transform(), {0, 0.32f, -0.25f}, 2.0f).SetEase(engine::Ease::OutSine);
    engine::DOLocalRotate(transform(), {22, 0, 0}, 2.0f);
  }
}

bool CameraController::InsideView(const engine::Vector3& position, const engine::Quaternion& rotation, float fovDegrees, float aspect, float nearClip,
                                  float farClip, const engine::Vector3& point) {
  // In the camera's frame the six planes are x = +-z tan * aspect, y = +-z tan, z = near, far.
  engine::Vector3 local = glm::inverse(rotation) * (point - position);
  float tanHalf = std::tan(glm::radians(fovDegrees) * 0.5f);
  float halfH = local.z * tanHalf;
  float halfW = halfH * aspect;
  const float eps = 1e-6f;
  return local.z >= nearClip - eps && local.z <= farClip + eps && std::fabs(local.x) <= halfW + eps && std::fabs(local.y) <= halfH + eps;
}

bool CameraController::isVisible(const engine::Vector3& objectCheck) const {
  if (const auto* cam = GetComponent<engine::Camera>()) return cam->IsVisible(objectCheck);
  const engine::Screen& screen = engine().screen();
  // Raising both sides to at least 1 keeps a zero-sized screen from causing a division by zero.
  float aspect = static_cast<float>(std::max(screen.width, 1)) / static_cast<float>(std::max(screen.height, 1));
  const engine::Transform* t = transform();
  return InsideView(t->position(), t->rotation(), kFieldOfView, aspect, kNear, kFar, objectCheck);
}
