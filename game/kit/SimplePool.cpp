#include "game/kit/SimplePool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "game/kit/ObjectOrder.h"
#include "game/kit/PrefabStorage.h"

void SimplePool::Pool::Despawn(engine::GameObject* obj) {
  if (obj->activeSelf()) {
    obj->SetActive(false);
    inactive.emplace_back(obj);
  }
  // Without a storage object the parked object stays where it is.
  if (PrefabStorage* storage = PrefabStorage::Instance(obj->engine())) obj->transform()->SetParent(storage->transform(), true);
}

void SimplePool::Pool::Adopt(engine::GameObject* obj) {
  obj->AddComponent<PoolMember>()->myPool = shared_from_this();
  // Effects built and parked before they were ever enabled would otherwise size their particle
  // lists on first use.
  obj->ForEachComponentInChildren<engine::ParticleSystem>([](engine::ParticleSystem* p) { p->ReserveForPeak(); }, true);
  ++built;
  if (built > inactive.capacity()) inactive.reserve(std::max(built, 2 * inactive.capacity()));
  // Every member out in play may come home at once.
  if (PrefabStorage* storage = PrefabStorage::Instance(obj->engine()))
    storage->transform()->ReserveChildren(static_cast<size_t>(storage->transform()->childCount()) + built - std::min(built, inactive.size()));
}

engine::GameObject* SimplePool::Pool::TakeParked() {
  while (!inactive.empty()) {
    engine::GameObject* go = inactive.back().Get();
    inactive.pop_back();
    const bool madeAhead = fresh > inactive.size();
    if (madeAhead) fresh = inactive.size();
    if (go && !go->activeSelf() && !go->pendingDestroy()) {
      if (madeAhead) ObjectOrder::AsIfMadeNow(*go);
      return go;
    }
  }
  return nullptr;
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
  if (engine::GameObject* go = pool->TakeParked()) {
    go->transform()->SetParent(parent, false);
    go->SetActive(true);
    return go;
  }
  return Build(e, pool, parent);
}

engine::GameObject* SimplePool::Build(engine::Engine& e, const std::shared_ptr<Pool>& pool, engine::Transform* parent) {
  if (!pool->prefab) return nullptr;
  engine::GameObject* go = e.Instantiate(pool->prefab, parent);
  if (go) pool->Adopt(go);
  return go;
}

engine::GameObject* SimplePool::SpawnOr(engine::Engine& e, const std::shared_ptr<Pool>& pool, const engine::Prefab* prefab,
                                        engine::Transform* parent) {
  if (pool) return Spawn(e, pool, parent);
  return prefab && *prefab ? e.Instantiate(*prefab, parent) : nullptr;
}

void SimplePool::Prewarm(engine::Engine& e, const std::shared_ptr<Pool>& pool, size_t count) {
  if (!pool) return;
  while (pool->inactive.size() < count) {
    engine::GameObject* go = Build(e, pool, nullptr);
    if (!go) return;
    pool->Despawn(go);
  }
}

void SimplePool::Prebuild(engine::Engine& e, const std::shared_ptr<Pool>& pool, size_t count) {
  if (!pool) return;
  size_t parked = 0;
  for (const auto& r : pool->inactive)
    if (engine::GameObject* go = r.Get(); go && !go->activeSelf() && !go->pendingDestroy()) ++parked;
  if (parked >= count) return;
  const size_t before = pool->inactive.size();
  // Made under a switched-off holder: they join no system (no collider, body, renderer or
  // behaviour list carries them) until they first come out, so a full pool waiting costs the
  // frames of play nothing.
  engine::GameObject* holder = e.CreateGameObject("Prebuilt");
  holder->SetActive(false);
  for (; parked < count; ++parked) {
    engine::GameObject* go = Build(e, pool, holder->transform());
    if (!go) break;
    pool->Despawn(go);
    // Without a storage it waits at the top of the scene; the holder goes.
    if (go->transform()->parent() == holder->transform()) go->transform()->SetParent(nullptr, true);
  }
  e.Destroy(holder);
  // Below the used ones, above the older fresh ones: the order a pool building on demand
  // would have made them in.
  auto& v = pool->inactive;
  std::rotate(v.begin() + static_cast<std::ptrdiff_t>(pool->fresh), v.begin() + static_cast<std::ptrdiff_t>(before), v.end());
  pool->fresh += v.size() - before;
}
