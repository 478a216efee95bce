/*
 * Arms one delayed call per enable, which ends the object by one of three exits.
 */
#include "game/kit/AutoDestructor.h"

#include "engine/core/Engine.h"
#include "game/kit/SimplePool.h"

void AutoDestructor::OnEnable() {
  Invoke([this] { AutoDestroy(); }, timeDestroy);
}

void AutoDestructor::OnDisable() { CancelInvoke(); }

void AutoDestructor::AutoDestroy() {
  // The flag wins: while it keeps its default true, typeDestroy is not consulted.
  if (isPutToPool || typeDestroy == TypeDestroy::PutToPool)
    SimplePool::Despawn(gameObject());
  else if (typeDestroy == TypeDestroy::Disable)
    gameObject()->SetActive(false);
  else
    engine().Destroy(gameObject());
}
