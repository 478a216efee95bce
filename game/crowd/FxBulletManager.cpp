/*
 * Spawns the impact effect under the parent first, then moves it to the hit point.
 */
#include "game/crowd/FxBulletManager.h"

#include "engine/core/Engine.h"

void FxBulletManager::PlayEnd(engine::Transform* parent, const engine::Vector3& at) const {
  if (engine::GameObject* fx = SimplePool::SpawnOr(engine(), poolEnd, psEnd, parent)) fx->transform()->SetPosition(at);
}
