#pragma once
// The crowd's level-result reports and its animation broadcasts.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class CharacterManager;
class PlayerController;

class CharacterEvent : public engine::Behaviour {
 public:
  bool isGameOver = false;
  bool isRotate = false;
  engine::Ref<CharacterManager> characterManager;
  engine::Ref<PlayerController> owner;

  // The first report of a level wins; later ones do nothing.
  void GameLose();
  void GameWin();
  void CheckItemOnMonster();
  void SetMonsterRun();
  void SetMonsterIdle();
  void SetBoolAniMonsters(std::string_view nameBool, bool isBool);
  void SetLayerWeightAniMonsters(int numValue);
};
