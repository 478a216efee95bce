#pragma once
// One monster of the crowd: its formation slot, its power and the power range its model
// stands for, and the weight of its attack layer.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

class MonsterManager : public engine::Behaviour {
 public:
  int powerNow = 0;
  int powerLimitDown = 0;
  int powerLimitUp = 10;
  int i = 0;  // formation column
  int j = 0;  // formation row
  engine::Ref<engine::Animator> aniMonster;
  float numLayerAttack = 0.0f;
  float numLayerTarget = 0.0f;
  // Held item shown by the monster (-1: none).
  int itemSkin = -1;

  // Moves the attack-layer weight towards its target by at most 2 per second.
  void UpdateInEndGame();
  void SetBool(const char* name, bool value);
  void SetFloat(const char* name, float value);
  void TurnOnItemSkin(int numItem, bool isRandom);
};
