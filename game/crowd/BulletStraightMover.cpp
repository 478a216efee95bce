/*
 * Moves a bullet by a fixed local step and retires it by age, which OnEnable resets for each
 * reuse.
 */
#include "game/crowd/BulletStraightMover.h"

#include "engine/core/Engine.h"
#include "game/kit/SimplePool.h"

void BulletStraightMover::FixedUpdate() {
  engine::Transform* t = transform();
  t->SetLocalPosition(t->localPosition() + engine::Vector3(0.0f, 0.0f, kStep));
  age_ += engine().time().fixedDeltaTime;
  if (age_ >= maxLifetime) SimplePool::Despawn(gameObject());
}
