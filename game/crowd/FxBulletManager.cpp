#include "game/crowd/FxBulletManager.h"

#include "engine/core/Engine.h"

void FxBulletManager::PlayEnd(engine::Transform* parent, const engine::Vector3& at) const {
  engine::GameObject* fx = nullptr;
  if (poolEnd) fx = SimplePool::Spawn(engine(), poolEnd, parent);
  else if (psEnd && *psEnd) fx = engine().Instantiate(*psEnd, parent);
  if (fx) fx->transform()->SetPosition(at);
}
