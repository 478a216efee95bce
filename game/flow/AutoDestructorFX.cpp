/*
 * Hands an effect's object to SimplePool::Despawn once its particle system reports that it
 * stopped.
 */
#include "game/flow/AutoDestructorFX.h"

#include "game/flow/SimplePool.h"

void AutoDestructorFX::OnMessage(std::string_view method) {
  if (method == kStoppedMessage) OnParticleSystemStopped();
}

void AutoDestructorFX::OnParticleSystemStopped() { SimplePool::Despawn(gameObject()); }
