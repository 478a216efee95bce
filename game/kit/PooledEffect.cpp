/*
 * Counts frame time down from the lifetime and despawns at zero.
 */
#include "game/kit/PooledEffect.h"

#include "engine/core/Engine.h"
#include "game/kit/SimplePool.h"

void PooledEffect::Update() {
  left_ -= engine().time().deltaTime();
  if (left_ <= 0.0f) SimplePool::Despawn(gameObject());
}
