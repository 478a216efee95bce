#pragma once
// Animator controllers of the enemies, on the enemy contract: bool "isRun", floats "numIdle"
// (idle variant) and "numType" (stance of the alternative controller); layer 0 idle / run,
// layer 1 "Attack" (weight 0 at start) a punch loop. The shooter's idle is a shoot loop whose
// wind-up shows for most of a second before "OnShootFrame".
#include <memory>

namespace engine {
class AnimatorController;
}

class EnemyAnimations {
 public:
  enum class Kind { Standard, Ninja, Zombie, Shooter };
  static constexpr float kShootSeconds = 2.0f;     // one shot per loop
  static constexpr float kShootEventTime = 0.7f;   // normalised: after the wind-up
  static std::shared_ptr<engine::AnimatorController> Controller(Kind kind);
};
