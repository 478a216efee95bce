#pragma once
// A road enemy that chases the crowd once its checker woke it: towards a live monster (a new
// one when the chased one died), turning smoothly, on the ground. It freezes when the level
// result is in and goes when the enemy dies.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine
class ZombieEvent;

class ZombieMove : public engine::Behaviour {
 public:
  bool isFollow = false;
  engine::Ref<engine::Transform> target;
  int targetRemodels = 0;  // the target's MonsterManager::remodels when it was chosen
  engine::Vector3 targetPoint{0.0f};
  engine::Quaternion targetRotation{1, 0, 0, 0};
  engine::Ref<ZombieEvent> zombieEvent;
  engine::Ref<engine::CharacterController> characterController;
  float speedFollow = 0.2f;  // units per second (× 0.02 per step)
  engine::Ref<engine::Animator> animator;

  // Starts chasing: "isRun".
  void Wake();
  void FixedUpdate() override;
};
