#pragma once
// The animator controller of a monster model: layer 0 "Base" with Idle, Run and Win, layer 1
// "Attack" (weight 0 at start) with one looping arm swing that sends "OnAttackFrame" when
// the arm is fully forward. The attack state's speed is (1 + "speedAttack") so the crowd
// attacks at the base rate while speedAttack is 0. Heavier models (higher index) move with
// slower, larger strides.
#include <memory>

namespace engine {
class AnimatorController;
}

class MonsterAnimations {
 public:
  static constexpr float kAttackEventTime = 0.55f;  // normalised, the arm fully forward
  static std::shared_ptr<engine::AnimatorController> Controller(int model, float attackSeconds);
};
