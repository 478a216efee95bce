/*
 * Counts bullet hits down to a break. Each hit plays its impact and consumes the bullet; the last
 * one hides the closed look, throws the bars and disarms the deadly parts.
 */
#include "game/crowd/TrapLock.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/WorldText.h"
#include "game/crowd/TrapHit.h"
#include "game/kit/SimplePool.h"

void TrapLock::Start() {
  if (auto* t = textHeart.Get()) t->SetText(std::to_string(numHeart));
}

void TrapLock::OnTriggerEnter(engine::Collider& other) {
  if (broken_ || !other.CompareTag("Bullet")) return;
  // With the default 2, the first hit leaves 1, which tilts the frame and updates the label, and
  // the second leaves 0 and falls through to the break.
  numHeart -= 1;
  TrapHit::Impact(engine(), other);
  SimplePool::Despawn(other.gameObject());
  if (numHeart > 0) {
    // Two hits left: the frame sags, so the player sees it is about to go.
    if (numHeart <= 2 && !objHide.empty())
      if (auto* go = objHide[0].Get()) go->transform()->SetLocalEulerAngles({0, 0, 5});
    TrapHit::Label(textHeart.Get(), numHeart);
    TrapHit::Feel(engine(), false);
    return;
  }
  broken_ = true;
  for (auto& r : objHide)
    if (auto* go = r.Get()) go->SetActive(false);
  if (auto* t = textHeart.Get()) t->gameObject()->SetActive(false);
  engine::Random& rnd = engine().random();
  for (auto& r : rgLock)
    if (engine::Rigidbody* rb = r.Get()) {
      // The bar must be freed before the two pushes, one along its own forward axis and one
      // upward.
      rb->isKinematic = false;
      rb->WakeUp();
      rb->AddForce(rb->transform()->forward() * rnd.Range(20.0f, 30.0f));
      rb->AddForce(0.0f, 5.0f, 0.0f);
    }
  if (auto* go = objTurnOn.Get()) go->SetActive(true);
  TrapHit::Disarm(deadly);
  TrapHit::Feel(engine(), true);
  // Removes this component only; the game object stays.
  engine().Destroy(this);
}
