#pragma once
// Steering: finger drags move the crowd sideways (the object's local y, larger towards the
// left) within limits that follow the crowd's size and shape; the crowd container eases to an
// offset that also follows the size. Presses that the UI owns do not steer. Held ←/→ or A/D,
// a controller's d-pad or its left stick move the same target as a drag does, at a bounded
// speed (KeySteering; the stick's lean sets the speed).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/crowd/KeySteering.h"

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
  KeySteering keys;

  void Init();
  void CheckLobbyMonsterParent();
  void CheckV3Parent();
  void CheckLimitLeftRight();
  // Limits by the columns the live monsters still occupy (after deaths).
  void CheckLimit2();
  // Step sizes: the sideways step per frame and the units per pixel by screen width.
  void EnterInGame();
  static float TouchUnitsPerPixel(int screenWidth);
  void UpdateInGame();
  void UpdateFull();

 private:
  void MoveLeftRight();
  // The held steering direction: +1 towards the left limit, -1 towards the right.
  float HeldAxis() const;
  // Keys move the target as a drag does; true while they steer this frame.
  bool MoveByKeys(float axis);
  // Hides the "SWIPE TO STEER" hint after the first drag.
  void HideSteerHint();
  int Count() const;
  bool keysSteering_ = false;
};
