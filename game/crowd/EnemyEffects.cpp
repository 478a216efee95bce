/*
 * Takes a burst from the pool in the prefab storage, hangs it under the current crowd's map and
 * then moves it to the wanted world point; a missing storage, template or copy simply means no
 * effect.
 */
#include "game/crowd/EnemyEffects.h"

#include "engine/core/Engine.h"
#include "game/crowd/MapManager.h"
#include "game/crowd/PlayerController.h"
#include "game/kit/PrefabStorage.h"
#include "game/kit/SimplePool.h"

engine::Transform* EnemyEffects::MapTransform() {
  PlayerController* pc = PlayerController::Ins();
  MapManager* map = pc ? pc->mapManager.Get() : nullptr;
  return map ? map->transform() : nullptr;
}

void EnemyEffects::Punch(engine::Engine& e, const engine::Vector3& at) {
  PrefabStorage* storage = PrefabStorage::Instance(e);
  if (!storage || !storage->psPunch) return;
  if (engine::GameObject* fx = SimplePool::SpawnOr(e, storage->poolPunch, &storage->psPunch, MapTransform())) fx->transform()->SetPosition(at);
}
