/*
 * Detaches a shield's parts and scatters them with random pushes; the flag is set before the loop,
 * so a second call changes nothing.
 */
#include "game/crowd/ShieldPolice.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "game/crowd/EnemyEffects.h"

void ShieldPolice::AddForceShield() {
  if (isAddForce) return;
  isAddForce = true;
  engine::Transform* map = EnemyEffects::MapTransform();
  engine::Random& rnd = engine().random();
  for (auto& r : rgPolice) {
    engine::Rigidbody* rb = r.Get();
    if (!rb) continue;
    rb->transform()->SetParent(map, true);
    // Forces do not move a kinematic body, so it is freed before the push.
    rb->isKinematic = false;
    rb->WakeUp();
    rb->AddForce(rnd.Range(-5.0f, 5.0f), rnd.Range(-5.0f, 5.0f), rnd.Range(-5.0f, 5.0f));
  }
}
