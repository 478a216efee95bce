#pragma once
// A body that falls apart when it dies. The parts in rgCraft are kinematic while the owner
// lives (the animator poses them); TurnOnRagdoll lets them fall onto the road as free bodies.
// The body is switched off timeDestroy seconds later (the map it lies in takes it away with the
// level) unless the main camera still sees it, in which case it stays for the rest of the level
// (its cost is bounded by the level's length).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

class RagdollManager : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Rigidbody>> rgCraft;
  std::vector<engine::Ref<engine::GameObject>> goHide;  // shown once the body falls

  // Frees the parts, shows goHide, disables aniNow, then schedules the clean-up.
  void TurnOnRagdoll(engine::Animator* aniNow, float timeDestroy);
  // An upward push of 4, 5 or 6 (whole numbers, uniform) on every part.
  void AddForceVector();
  // Frames for `count` clean-ups waiting at once, made now into the routine cache: a crowd and
  // an arena falling together then build none.
  void PrepareCleanUps(size_t count);
  bool isRagdoll() const { return isRagdoll_; }
  // Whether the clean-up found the body on screen and kept it.
  bool keptOnScreen() const { return keptOnScreen_; }

 private:
  engine::Routine DestroyLater(float seconds);
  // Whether this frame has a clean-up left (kCleanUpsPerFrame a frame); takes it.
  bool TakeCleanUpTurn();
  static constexpr int kCleanUpsPerFrame = 2;
  bool isRagdoll_ = false;
  bool keptOnScreen_ = false;
};
