#pragma once
// Steering: finger drags move the crowd sideways (the object's local y) within limits that
// follow the crowd's size; the crowd container eases to an offset that also follows it.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class PlayerController;

class CharacterMovement : public engine::Behaviour {
 public:
  engine::Vector3 currentPosition{0};
  engine::Vector3 deltaPositon{0};
  engine::Vector3 lastPositon{0};
  engine::Vector3 MoveTouch{0};
  engine::Ref<engine::Transform> monsterParent;
  engine::Vector3 v3monsterParent{0};
  float limitLeft = 0.175f;
  float limitRight = -0.175f;
  float limitRealLeft = 0.175f;
  float limitRealRight = -0.175f;
  float speedLeftRight = 0.015f;
  float speedTouchLeftRight = 0.00042f;
  bool isEndgame = false;
  engine::Ref<PlayerController> owner;

  void Init();
  void CheckLobbyMonsterParent();
  void CheckV3Parent();
  void CheckLimitLeftRight();
  void EnterInGame();
  void UpdateInGame();
  void UpdateFull();

 private:
  void MoveLeftRight();
  int Count() const;
};
