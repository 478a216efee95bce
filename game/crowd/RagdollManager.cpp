#include "game/crowd/RagdollManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

void RagdollManager::TurnOnRagdoll(engine::Animator* aniNow, float timeDestroy) {
  if (isRagdoll_) return;
  isRagdoll_ = true;
  for (auto& g : goHide)
    if (auto* go = g.Get()) go->SetActive(true);
  for (auto& r : rgCraft)
    if (auto* rb = r.Get()) {
      rb->isKinematic = false;
      rb->WakeUp();
    }
  if (aniNow) aniNow->SetEnabled(false);
  StartCoroutine(DestroyLater(timeDestroy));
}

void RagdollManager::AddForceVector() {
  for (auto& r : rgCraft)
    if (auto* rb = r.Get()) rb->AddForce(0.0f, static_cast<float>(engine().random().Range(4, 7)), 0.0f);
}

engine::Routine RagdollManager::DestroyLater(float seconds) {
  co_await engine::Wait(seconds);
  // The same frustum test as the camera rig's: the level's main camera.
  engine::Camera* cam = engine::Camera::main(engine());
  if (cam && cam->IsVisible(transform()->position())) {
    keptOnScreen_ = true;
    co_return;
  }
  engine().Destroy(gameObject());
}
