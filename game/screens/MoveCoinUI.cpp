/*
 * Moves one coin in two phases, both in its parent's space: out to a random burst point, then
 * after that point while it travels to the counter. isMoveDich marks the second phase. The coin
 * destroys itself on landing, or silently when its destination or the game context is gone.
 */
#include "game/screens/MoveCoinUI.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/audio/SoundManager.h"
#include "game/kit/GameContext.h"

void MoveCoinUI::Start() {
  engine::Random& r = scatter ? *scatter : engine().random();
  // Each axis is drawn on its own, so a burst into a corner can reach about 424 units.
  posCong = transform()->localPosition() + engine::Vector3(static_cast<float>(r.Range(-300, 300)), static_cast<float>(r.Range(-300, 300)), 0.0f);
  isMoveDich = false;
}

void MoveCoinUI::Update() {
  GameContext* gm = GameContext::Current();
  engine::Transform* to = posDich.Get();
  if (!gm || gm->IsLevelLoading() || !to || !to->gameObject()->activeInHierarchy()) {
    engine().Destroy(gameObject());
    return;
  }
  const float dt = engine().time().deltaTime();
  engine::Transform* t = transform();
  engine::Vector3 pos = t->localPosition();
  if (!isMoveDich) {
    pos = engine::math::MoveTowards(pos, posCong, 1200.0f * dt);
    t->SetLocalPosition(pos);
    // The 20 units of slack start the chase just before the coin would come to rest.
    if (glm::length(pos - posCong) <= 20.0f) isMoveDich = true;
    return;
  }
  engine::Transform* parent = t->parent();
  // Worked out every frame, since the counter may move and the coin's position is local to the
  // holder.
  const engine::Vector3 target = parent ? parent->InverseTransformPoint(to->position()) : to->position();
  // The coin steps towards the point's old place before the point moves on, so it trails behind
  // and its path bends instead of turning sharply.
  pos = engine::math::MoveTowards(pos, posCong, 2000.0f * dt);
  posCong = engine::math::MoveTowards(posCong, target, 2000.0f * dt);
  t->SetLocalPosition(pos);
  // MoveTowards lands on the target exactly; the margin only absorbs a counter that moved.
  if (glm::length(pos - target) <= 0.5f) {
    if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundMoney();
    engine().Destroy(gameObject());
  }
}
