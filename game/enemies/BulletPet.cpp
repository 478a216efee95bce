#include "game/enemies/BulletPet.h"

#include "engine/core/Engine.h"

void BulletPet::FixedUpdate() {
  engine::Transform* t = transform();
  t->SetPosition(engine::math::MoveTowards(t->position(), target, kStep));
  if (t->position() == target) {
    // Off at once: a deferred destroy would still meet what it reached in this step.
    gameObject()->SetActive(false);
    engine().Destroy(gameObject());
  }
}
