#pragma once
// The crowd of one level: size, power, model, formation and the operations that change them.
#include <array>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class MonsterManager;
class PlayerController;
class PlayerDataManager;

class CharacterManager : public engine::Behaviour {
 public:
  std::vector<engine::Ref<MonsterManager>> _monstersManagers;
  int countNow = 1;
  int powerNow = 0;
  float dis2Mon = 0.1f;
  float speedMonster = 0.1f;
  float speedAttackAnim = 0.0f;
  int numMonsterNow = 0;
  int numDamageNow = 10;
  engine::Ref<PlayerDataManager> playerDataManager;
  bool isGoDoneEndgame = false;
  bool isTouchNotMove = false;
  engine::Ref<PlayerController> owner;

  // The 48 formation slots around the centre, rings 1..4, columns then rows ascending.
  static const std::array<std::pair<int, int>, 48>& RingOrder();
  static int CheckPower(int power);
  engine::Vector3 SlotPosition(int i, int j) const;

  void Init();
  void SpawnCircle();
  void UpdateIngame();
  void UpdateInEndGame();
  void CheckChangeTarget();
  void CheckChangeCount();
  void RotateEnterGame();
  void AddPowerNow(int numPower);
  void AddCountMonster(int countMonster, bool isInLobby);
  void AddX2SpeedAttack(int speedAttack);
  void SetSpeedAttackAnim();
  void DestroyAllMonster();
  int LiveCount() const;

 private:
  MonsterManager* CreateMonster(int model);
  void Fall(MonsterManager* m);
};
