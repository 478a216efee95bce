/*
 * Turns the effect's stopped message into a return to the pool; other messages are ignored.
 */
#include "game/kit/AutoDestructorFX.h"

#include "game/kit/SimplePool.h"

void AutoDestructorFX::OnMessage(std::string_view method) {
  if (method == kStoppedMessage) OnParticleSystemStopped();
}

void AutoDestructorFX::OnParticleSystemStopped() { SimplePool::Despawn(gameObject()); }
