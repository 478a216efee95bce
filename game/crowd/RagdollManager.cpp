#include "game/crowd/RagdollManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/crowd/CameraController.h"
#include "game/flow/GameManager.h"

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

void RagdollManager::PrepareCleanUps(size_t count) {
  // Made and dropped unstarted: each frame goes back to the cache.
  std::vector<engine::Routine> frames;
  frames.reserve(count);
  for (size_t k = 0; k < count; ++k) frames.push_back(DestroyLater(0.0f));
}

void RagdollManager::AddForceVector() {
  for (auto& r : rgCraft)
    if (auto* rb = r.Get()) rb->AddForce(0.0f, static_cast<float>(engine().random().Range(4, 7)), 0.0f);
}

engine::Routine RagdollManager::DestroyLater(float seconds) {
  co_await engine::Wait(seconds);
  // The camera rig's view test; without the game's rig (tests, tools) the scene's main camera.
  const engine::Vector3 at = transform()->position();
  bool seen = false;
  if (GameManager* gm = GameManager::Instance(); gm && gm->MainCamera()) seen = gm->MainCamera()->isVisible(at);
  else if (engine::Camera* cam = engine::Camera::main(engine())) seen = cam->IsVisible(at);
  if (seen) {
    keptOnScreen_ = true;
    co_return;
  }
  engine().Destroy(gameObject());
}
