/*
 * Wakes each listed ZombieMove that still exists, then removes this component but not the object
 * it sits on.
 */
#include "game/crowd/ZombieCheckMove.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/crowd/ZombieMove.h"

void ZombieCheckMove::OnTriggerEnter(engine::Collider& other) {
  if (woken_ || !other.CompareTag("Heart")) return;
  woken_ = true;
  for (auto& r : zombieMoves)
    if (ZombieMove* m = r.Get()) m->Wake();
  engine().Destroy(this);
}
