#pragma once
// A pusher: the first monster to reach its zone starts its push animations (a deadly arm
// swinging across the road); later contacts do nothing.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class TweenAnimation;
}

class TrapPush : public engine::Behaviour {
 public:
  bool isTouch = false;
  std::vector<engine::Ref<engine::TweenAnimation>> tweenAnimations;

  void OnTriggerEnter(engine::Collider& other) override;
};
