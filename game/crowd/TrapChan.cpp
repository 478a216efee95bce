/*
 * Counts bullet hits down from 4 and breaks at 0. The label reads 3, 2, 1 on the way, and the
 * boards tilt from the hit that leaves 2. The bullet is not despawned here.
 */
#include "game/crowd/TrapChan.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/WorldText.h"
#include "game/crowd/TrapHit.h"

void TrapChan::Start() {
  // Overwrites any count assigned before Start, which keeps it in step with the fixed "4" on the
  // label.
  numHeartMove = 4.0f;
  if (auto* t = txtHeart.Get()) t->SetText("4");
}

void TrapChan::OnTriggerEnter(engine::Collider& other) {
  if (broken_ || !other.CompareTag("Bullet")) return;
  numHeartMove -= 1.0f;
  TrapHit::Impact(engine(), other);
  if (numHeartMove > 0.0f) {
    // Two hits left: the boards hang askew, so the player sees it is about to go.
    if (numHeartMove <= 2.0f)
      if (auto* go = objHide.Get()) go->transform()->SetLocalEulerAngles({0, 0, -7});
    TrapHit::Label(txtHeart.Get(), static_cast<int>(numHeartMove));
    TrapHit::Feel(engine(), false);
    return;
  }
  // Set before the teardown: this component stays on the object, and the flag is what makes it
  // ignore later bullets.
  broken_ = true;
  if (auto* ps = psNoTung.Get()) ps->Play();
  if (auto* go = objHide.Get()) go->SetActive(false);
  if (auto* t = txtHeart.Get()) t->gameObject()->SetActive(false);
  TrapHit::Disarm(deadly);
  // Only the body and box on this object go; the object itself remains.
  if (auto* rb = GetComponent<engine::Rigidbody>()) engine().Destroy(rb);
  if (auto* box = GetComponent<engine::BoxCollider>()) engine().Destroy(box);
  TrapHit::Feel(engine(), true);
}
