/*
 * Flies a shot to a fixed point in physics steps; Launch prepares a pooled or new shot, and
 * FixedUpdate then carries it until it arrives.
 */
#include "game/crowd/BulletPet.h"

#include "engine/core/Engine.h"
#include "game/kit/SimplePool.h"

void BulletPet::FixedUpdate() {
  engine::Transform* t = transform();
  t->SetPosition(engine::math::MoveTowards(t->position(), target, kStep));
  // Off at once (parked, or switched off and destroyed): it meets nothing more in this step.
  if (t->position() == target) SimplePool::Despawn(gameObject());
}

engine::GameObject* BulletPet::Launch(engine::Engine& e, const std::shared_ptr<SimplePool::Pool>& pool, const engine::Prefab* prefab,
                                      engine::Transform* parent, const engine::Vector3& from, const engine::Vector3& to) {
  engine::GameObject* shot = SimplePool::SpawnOr(e, pool, prefab, parent);
  if (!shot) return nullptr;
  // A reused shot still has its mover from an earlier flight; adding a second one would move it
  // twice per step.
  auto* mover = shot->GetComponent<BulletPet>();
  if (!mover) mover = shot->AddComponent<BulletPet>();
  // Target and position are set on every launch, since a reused shot still holds those of its last
  // flight.
  mover->target = to;
  shot->transform()->SetPosition(from);
  return shot;
}
