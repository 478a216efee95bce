/*
 * Chases a moving aim point in frame time and gives the bullet up once the chase has no purpose.
 */
#include "game/crowd/BulletHomingMover.h"

#include "engine/core/Engine.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/PlayerController.h"
#include "game/kit/SimplePool.h"

void BulletHomingMover::Update() {
  PlayerController* pc = PlayerController::Ins();
  CharacterEvent* ev = pc ? pc->characterEvent.Get() : nullptr;
  engine::Transform* aim = target.Get();
  if ((ev && ev->isGameOver) || !aim) {
    SimplePool::Despawn(gameObject());
    return;
  }
  engine::Transform* t = transform();
  // A frame of 0.02 s allows a step of 0.03; MoveTowards stops at the aim point instead of passing
  // it.
  t->SetPosition(engine::math::MoveTowards(t->position(), aim->position(), kSpeed * engine().time().deltaTime()));
}
