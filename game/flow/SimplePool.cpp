/*
 * Reuses objects by parking them switched off on their pool's inactive stack, from which Spawn
 * takes them before it builds more. Build gives each new object a PoolMember holding its pool, and
 * Despawn follows that back.
 */
#include "game/flow/SimplePool.h"

#include "engine/core/Engine.h"
#include "game/flow/PrefabStorage.h"

void SimplePool::Pool::Despawn(engine::GameObject* obj) {
  // The active check keeps a second despawn from stacking the same object twice.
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

engine::GameObject* SimplePool::Spawn(engine::Engine& e, const std::shared_ptr<Pool>& pool, engine::Transform* parent) {
  if (!pool) return nullptr;
  while (!pool->inactive.empty()) {
    engine::GameObject* go = pool->inactive.top().Get();
    pool->inactive.pop();
    // A parked entry may since have been destroyed or switched on elsewhere; it is dropped and the
    // next one tried.
    if (!go || go->activeSelf() || go->pendingDestroy()) continue;
    go->transform()->SetParent(parent, false);
    go->SetActive(true);
    return go;
  }
  return Build(e, pool, parent);
}

engine::GameObject* SimplePool::Build(engine::Engine& e, const std::shared_ptr<Pool>& pool, engine::Transform* parent) {
  if (!pool->prefab) return nullptr;
  engine::GameObject* go = e.Instantiate(pool->prefab, parent);
  if (go) go->AddComponent<PoolMember>()->myPool = pool;
  return go;
}

engine::GameObject* SimplePool::SpawnOr(engine::Engine& e, const std::shared_ptr<Pool>& pool, const engine::Prefab* prefab,
                                        engine::Transform* parent) {
  if (pool) return Spawn(e, pool, parent);
  // Objects made here get no PoolMember from this class, so Despawn destroys them unless the
  // prefab brings a pool.
  return prefab && *prefab ? e.Instantiate(*prefab, parent) : nullptr;
}

void SimplePool::Prewarm(engine::Engine& e, const std::shared_ptr<Pool>& pool, size_t count) {
  if (!pool) return;
  // The count is a total: with 3 parked and 5 asked for, 2 are built.
  while (pool->inactive.size() < count) {
    engine::GameObject* go = Build(e, pool, nullptr);
    if (!go) return;
    pool->Despawn(go);
  }
}
