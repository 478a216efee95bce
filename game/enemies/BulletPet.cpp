#include "game/enemies/BulletPet.h"

#include "engine/core/Engine.h"
#include "game/flow/SimplePool.h"

void BulletPet::FixedUpdate() {
  engine::Transform* t = transform();
  // The last step lands on the target itself, which the exact comparison below needs: 0.06 away
  // takes three steps.
  t->SetPosition(engine::math::MoveTowards(t->position(), target, kStep));
  // Off at once (parked, or switched off and destroyed): it meets nothing more in this step.
  if (t->position() == target) SimplePool::Despawn(gameObject());
}
