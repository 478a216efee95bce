/*
 * Counts each "Bullet" collider that enters the trigger, then hands its object back to SimplePool.
 */
#include "game/crowd/WallDeleteBullet.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/kit/SimplePool.h"

void WallDeleteBullet::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Bullet")) return;
  ++eaten_;
  SimplePool::Despawn(other.gameObject());
}
