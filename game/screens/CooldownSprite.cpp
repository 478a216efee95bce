/*
 * Scales a bar to a clamped fraction and turns the whole object to the camera in LateUpdate. Start
 * looks the camera up only if none was assigned, and without one the rotation is left alone.
 */
#include "game/screens/CooldownSprite.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/crowd/CameraController.h"
#include "game/kit/GameContext.h"

void CooldownSprite::Start() {
  if (!mainCamera)
    if (GameContext* gm = GameContext::Current()) mainCamera = engine::Ref<CameraController>(gm->MainCamera());
}

void CooldownSprite::SetValue(float p) {
  // Not-a-number is caught first, as std::clamp would hand it through: both its comparisons are
  // false.
  value_ = std::isnan(p) ? 0.0f : std::clamp(p, 0.0f, 1.0f);
  if (engine::Transform* bar = cooldownBar.Get()) {
    engine::Vector3 s = bar->localScale();
    bar->SetLocalScale({value_, s.y, s.z});
  }
}

void CooldownSprite::LateUpdate() {
  CameraController* cam = mainCamera.Get();
  if (!cam) return;
  const engine::Vector3 to = cam->transform()->position() - transform()->position();
  // A zero vector has no direction, so a camera at the bar's own position leaves the last
  // rotation.
  if (glm::length(to) > 1e-6f) transform()->SetRotation(engine::math::LookRotation(glm::normalize(to)));
}
