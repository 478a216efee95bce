#pragma once
// A final-battle enemy's mover: it marches in the arena's direction once started, and chases
// its target (the gathering point, then a live monster) once an arena zone switched it to
// following. The enemies themselves (health, attacks, looks) sit beside it on the object.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine

class EnemyMoveEnd : public engine::Behaviour {
 public:
  static constexpr float kChaseSpeed = 0.004f;  // per physics step
  static constexpr float kChaseSpeedBoss = 0.0015f;
  static constexpr float kNearCrowdSpeed = 0.002f;  // after "MonsterFind"
  static constexpr float kMarch = 0.35f;            // per second
  static constexpr float kMarchBoss = 0.15f;

  engine::Ref<engine::CharacterController> zombieController;
  bool isFollow = false;
  bool isStartMove = false;
  bool isFollowMonster = false;
  engine::Ref<engine::Transform> target;
  int targetRemodels = 0;  // the target's MonsterManager::remodels when it was chosen
  engine::Vector3 targetPoint{0.0f};
  engine::Quaternion targetRotation{1, 0, 0, 0};
  float speedRun = kChaseSpeed;
  engine::Ref<engine::Animator> animator;

  // One physics step of movement for an arena of layout `typeEndgame`. The march runs in world
  // axes: -z for 0, -x for 1, +x for 2 (other values stand still). The level checker gives an
  // arena the layout of the road's heading into it, so that is always towards the crowd.
  void UpdateEndgame(int typeEndgame, bool isLevelBoss);

 private:
  bool TargetIsLiveMonster() const;
};
