/*
 * Kills the first living monster touched, then runs the lose check, shows the punch and parks the
 * bullet.
 */
#include "game/crowd/ZombieBullet.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/EnemyEffects.h"
#include "game/crowd/MonsterEvent.h"
#include "game/crowd/PlayerController.h"
#include "game/kit/SimplePool.h"

void ZombieBullet::OnTriggerEnter(engine::Collider& other) {
  if (used_ || !other.CompareTag("Monster")) return;
  MonsterEvent* monster = other.GetComponent<MonsterEvent>();
  if (!monster || monster->isDead()) return;
  // Set before the kill, so a further trigger returns at the first test until OnEnable clears it.
  used_ = true;
  PlayerController* pc = PlayerController::Ins();
  // The cause is stored before the death, ready for the lose check below.
  if (CharacterManager* cm = pc ? pc->characterManager.Get() : nullptr) cm->lastLoss = CharacterManager::Loss::Shooter;
  monster->DestroyMonster();
  if (CharacterManager* cm = pc ? pc->characterManager.Get() : nullptr) cm->CheckGameLose();
  EnemyEffects::Punch(engine(), transform()->position());
  SimplePool::Despawn(gameObject());
}
