/*
 * Moves one final-battle enemy through its character controller, a step per call. Following a
 * target takes precedence over the march, and while following monsters a lost target is replaced
 * by asking the CharacterManager for another.
 */
#include "game/crowd/EnemyMoveEnd.h"

#include "engine/core/Engine.h"
#include "engine/physics/CharacterController.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/MonsterManager.h"
#include "game/crowd/PlayerController.h"

bool EnemyMoveEnd::TargetIsLiveMonster() const {
  // Neither dead nor changed into another model since it was chosen.
  const int remodels = MonsterManager::RemodelsOf(target.Get());
  // The sign test is needed too: two equal negative counts must not pass as a live target.
  return remodels >= 0 && remodels == targetRemodels;
}

void EnemyMoveEnd::UpdateEndgame(int typeEndgame, bool isLevelBoss) {
  engine::CharacterController* mover = zombieController.Get();
  if (!mover) return;
  const float step = engine().time().fixedDeltaTime;
  if (isFollow) {
    if (isFollowMonster && !TargetIsLiveMonster()) {
      PlayerController* crowd = PlayerController::Ins();
      CharacterManager* cm = crowd ? crowd->characterManager.Get() : nullptr;
      engine::Transform* next = cm ? cm->GetTargetMonster() : nullptr;
      target = next ? engine::Ref<engine::Transform>(next) : engine::Ref<engine::Transform>();
      targetRemodels = MonsterManager::RemodelsOf(next);
    }
    engine::Transform* t = target.Get();
    if (!t) return;
    targetPoint = t->position() - transform()->position();
    targetPoint.y = 0.0f;
    // Standing on the target gives no direction to look along, so the enemy keeps its rotation and
    // still moves forward.
    if (glm::length(targetPoint) > 1e-6f) {
      targetRotation = engine::math::LookRotation(targetPoint);
      transform()->SetRotation(engine::math::Slerp(transform()->rotation(), targetRotation, 10.0f * step));
    }
    engine::Vector3 f = transform()->forward();
    // speedRun is already a distance per step, while the march below turns its per-second speed
    // into one with `step`.
    mover->Move({f.x * speedRun, -10.0f * speedRun, f.z * speedRun});
    return;
  }
  if (!isStartMove) return;
  float v = (isLevelBoss ? kMarchBoss : kMarch) * step;
  engine::Vector3 march;
  switch (typeEndgame) {
    case 0: march = {0, 0, -v}; break;
    case 1: march = {-v, 0, 0}; break;
    case 2: march = {v, 0, 0}; break;
    default: return;
  }
  mover->Move(march + engine::Vector3(0, -10.0f, 0));
}
