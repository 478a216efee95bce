#include "game/crowd/MonsterManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

void MonsterManager::UpdateInEndGame() {
  if (numLayerAttack == numLayerTarget) return;
  numLayerAttack = engine::math::MoveTowards(numLayerAttack, numLayerTarget, 2.0f * engine().time().deltaTime());
  if (auto* a = aniMonster.Get()) a->SetLayerWeight(1, numLayerAttack);
}

void MonsterManager::SetBool(const char* name, bool value) {
  if (auto* a = aniMonster.Get()) a->SetBool(name, value);
}

void MonsterManager::SetFloat(const char* name, float value) {
  if (auto* a = aniMonster.Get()) a->SetFloat(name, value);
}

void MonsterManager::TurnOnItemSkin(int numItem, bool) { itemSkin = numItem; }
