/*
 * Shows an enemy's remaining health as a bar that faces the camera. UpdateEndgame makes sure the
 * starting health is known, then slides fillAmount towards TargetFill and scales the pivot.
 */
#include "game/crowd/ZombieUI.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/crowd/CameraController.h"
#include "game/crowd/ZombieManager.h"
#include "game/kit/GameContext.h"

void ZombieUI::Start() {
  // Start can run twice, from UpdateEndgame and from the engine; a second reading would take
  // reduced health for full.
  if (haveOrigin_) return;
  haveOrigin_ = true;
  if (::ZombieManager* zm = ZombieManager.Get()) numHeartOrigin = static_cast<float>(zm->numHeart);
}

float ZombieUI::TargetFill() const {
  const ::ZombieManager* zm = ZombieManager.Get();
  if (!zm || numHeartOrigin <= 0.0f) return 0.0f;
  // From 30 health, 15 left gives 0.5, and -5 is held at 0.
  return std::clamp(static_cast<float>(zm->numHeart) / numHeartOrigin, 0.0f, 1.0f);
}

void ZombieUI::UpdateEndgame() {
  Start();  // a bar updated before its first frame still starts from full health
  engine::Transform* cam = nullptr;
  if (GameContext* gm = GameContext::Current(); gm && gm->MainCamera())
    cam = gm->MainCamera()->transform();
  else if (engine::Camera* c = engine::Camera::main(engine()))
    cam = c->transform();
  if (cam) transform()->SetRotation(cam->rotation());
  // A 0.02 s step moves at most 0.06. MoveTowards lands exactly on its target, so the test for 0
  // below can succeed.
  fillAmount = engine::math::MoveTowards(fillAmount, TargetFill(), kFillPerSecond * engine().time().fixedDeltaTime);
  if (engine::Transform* fill = imgHeart.Get()) {
    engine::Vector3 s = fill->localScale();
    fill->SetLocalScale({std::max(fillAmount, 1e-4f), s.y, s.z});
  }
  // Hidden for good; the enemy's body takes it with it.
  if (fillAmount == 0.0f) gameObject()->SetActive(false);
}
