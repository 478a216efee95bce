#include "engine/core/GameObject.h"
#include "game/crowd/CameraController.h"

#include "engine/tween/TweenShortcuts.h"

void CameraController::SetParentFollowTarget() {
  engine::Transform* p = Parent.Get();
  engine::Transform* t = target.Get();
  if (!p || !t) return;
  p->SetPosition(t->position());
  engine::Vector3 e = t->eulerAngles();
  p->SetEulerAngles({e.x, e.y, 0});
}

void CameraController::SetupCamera(void (*)()) {
  transform()->SetLocalPosition({0, 0.25f, -0.3f});
  transform()->SetLocalEulerAngles({36, 0, 0});
  SetParentFollowTarget();
}

void CameraController::EnterIngame() {
  engine::DOLocalMove(transform(), {0, 0.52f, -0.4704f}, 1.5f);
  engine::DOLocalRotate(transform(), {42, 0, 0}, 1.5f);
}

void CameraController::UpdateCamInGame() { SetParentFollowTarget(); }

void CameraController::EnterEndgame(bool isLevelBoss) {
  if (isLevelBoss) {
    engine::DOLocalMove(transform(), {0, 0.35f, -0.16f}, 2.0f).SetEase(engine::Ease::OutQuad);
    engine::DOLocalRotate(transform(), {30, 0, 0}, 1.5f);
  } else {
    engine::DOLocalMove(transform(), {0, 0.32f, -0.25f}, 2.0f).SetEase(engine::Ease::OutSine);
    engine::DOLocalRotate(transform(), {22, 0, 0}, 2.0f);
  }
}
