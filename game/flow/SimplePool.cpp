#include "game/flow/SimplePool.h"

#include "engine/core/Engine.h"
#include "game/flow/PrefabStorage.h"

void SimplePool::Pool::Despawn(engine::GameObject* obj) {
  if (obj->activeSelf()) {
    obj->SetActive(false);
    inactive.emplace(obj);
  }
  // Without a storage object the parked object stays where it is.
  if (PrefabStorage* storage = PrefabStorage::Instance(obj->engine())) obj->transform()->SetParent(storage->transform(), true);
}

void SimplePool::Despawn(engine::GameObject* obj) {
  if (!obj) return;
  auto* member = obj->GetComponent<PoolMember>();
  if (!member || !member->myPool) {
    // Off at once: a destroy waits for the frame's end, and until then the object would still
    // meet triggers in this physics step.
    obj->SetActive(false);
    obj->engine().Destroy(obj);
    return;
  }
  member->myPool->Despawn(obj);
}
