#include "game/crowd/RagdollManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/crowd/CameraController.h"
#include "game/kit/GameContext.h"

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
  // Left enabled, the animator would go on posing parts that the physics now moves.
  if (aniNow) aniNow->SetEnabled(false);
  StartCoroutine(DestroyLater(timeDestroy));
}

void RagdollManager::PrepareCleanUps(size_t count) {
  // Made and dropped unstarted: each frame goes back to the cache.
  std::vector<engine::Routine> frames;
  frames.reserve(count);
  for (size_t k = 0; k < count; ++k) frames.push_back(DestroyLater(0.0f));
}

// A kinematic body does not answer to forces, so this counts only after TurnOnRagdoll has freed
// the parts.
void RagdollManager::AddForceVector() {
  for (auto& r : rgCraft)
    if (auto* rb = r.Get()) rb->AddForce(0.0f, static_cast<float>(engine().random().Range(4, 7)), 0.0f);
}

bool RagdollManager::TakeCleanUpTurn() {
  // Per engine and frame; tests run several engines one after another.
  static const engine::Engine* s_engine = nullptr;
  static int64_t s_frame = -1;
  static int s_used = 0;
  const int64_t frame = engine().time().frameCount();
  if (s_engine != &engine() || s_frame != frame) {
    s_engine = &engine();
    s_frame = frame;
    s_used = 0;
  }
  if (s_used >= kCleanUpsPerFrame) return false;
  ++s_used;
  return true;
}

engine::Routine RagdollManager::DestroyLater(float seconds) {
  co_await engine::Wait(seconds);
  // Bodies that fell together (a gate, a trap across the road) go a few per frame: one body is
  // dozens of objects to take apart.
  while (!TakeCleanUpTurn()) co_await engine::NextFrame();
  // The camera rig's view test; without the game's rig (tests, tools) the scene's main camera.
  const engine::Vector3 at = transform()->position();
  bool seen = false;
  if (GameContext* gm = GameContext::Current(); gm && gm->MainCamera())
    seen = gm->MainCamera()->isVisible(at);
  else if (engine::Camera* cam = engine::Camera::main(engine()))
    seen = cam->IsVisible(at);
  if (seen) {
    keptOnScreen_ = true;
    co_return;
  }
  // Parked, not destroyed: taking a body apart in a frame of play costs several frames' work,
  // and the level takes its bodies with it when it goes.
  gameObject()->SetActive(false);
}
