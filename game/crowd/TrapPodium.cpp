/*
 * Takes a podium through three looks as bullets hit it: intact, cracked and collapsed. Every hit
 * consumes its bullet and gives the light feedback, then the count decides whether to crack,
 * relabel or collapse. Cracking comes before collapsing because the collapse frees the same parts
 * that the crack switches on.
 */
#include "game/crowd/TrapPodium.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/WorldText.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/TrapHit.h"
#include "game/kit/SimplePool.h"

void TrapPodium::Start() {
  for (auto* t : {textHeart1.Get(), textHeart2.Get()})
    if (t) t->SetText(std::to_string(numHeart));
}

void TrapPodium::OnTriggerEnter(engine::Collider& other) {
  if (broken_ || !other.CompareTag("Bullet")) return;
  numHeart -= 1;
  TrapHit::Impact(engine(), other);
  SimplePool::Despawn(other.gameObject());
  TrapHit::Feel(engine(), false);
  // From 4, the hits leave 3, 2, 1 and 0, so the second one cracks it, and cracked_ keeps the
  // later ones from repeating the swap. A podium starting at 1 cracks and collapses on the same
  // hit.
  if (numHeart <= 2 && !cracked_) {
    cracked_ = true;
    for (auto& r : objOff)
      if (auto* go = r.Get()) go->SetActive(false);
    for (auto& r : objRgOn)
      if (auto* go = r.Get()) go->SetActive(true);
  }
  if (numHeart > 0) {
    TrapHit::Label(textHeart1.Get(), numHeart);
    TrapHit::Label(textHeart2.Get(), numHeart);
    return;
  }
  broken_ = true;
  if (PlayerController* pc = PlayerController::Ins()) pc->ShakeCamera();
  engine::Random& rnd = engine().random();
  for (auto& r : objRgOn)
    if (engine::GameObject* go = r.Get())
      if (auto* rb = go->GetComponent<engine::Rigidbody>()) {
        // Until now the part was only on show; it has to stop being kinematic for the small random
        // push to move it.
        rb->isKinematic = false;
        rb->WakeUp();
        rb->AddForce(rnd.Range(-0.3f, 0.3f), rnd.Range(0.2f, 0.5f), rnd.Range(-0.3f, 0.3f));
      }
  // Both labels go: the second would otherwise stay on "1".
  if (auto* t = textHeart1.Get()) engine().Destroy(t->gameObject());
  if (auto* t = textHeart2.Get()) t->gameObject()->SetActive(false);
  TrapHit::Disarm(deadly);
  if (auto* box = GetComponent<engine::BoxCollider>()) engine().Destroy(box);
  TrapHit::Feel(engine(), true);
  engine().Destroy(this);
}
