#pragma once
// Advances every enabled, active Animator once per frame, in frame phase 4 after tweens
// (tweens use order 10). Animators join when enabled and leave when disabled or destroyed;
// one enabled during the pass starts moving on the next frame.
#include <cstddef>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Animator;
class Engine;

class AnimatorSystem : public EngineSystem {
 public:
  explicit AnimatorSystem(Engine& /*engine*/) {}
  int order() const override { return 20; }
  void FrameUpdate(float deltaTime, float unscaledDeltaTime) override;

  size_t animatorCount() const;

 private:
  friend class Animator;
  void Register(Animator* a);
  void Unregister(Animator* a);
  void Compact();

  std::vector<Animator*> animators_;
  bool holes_ = false;
  bool iterating_ = false;
};

}  // namespace engine
