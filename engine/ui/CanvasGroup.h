#pragma once
// Fades and locks a subtree: alpha multiplies every graphic below; interactable false
// disables every control below; blocksRaycasts false lets the pointer pass through the
// subtree's graphics. Groups nest (values multiply / AND) unless ignoreParentGroups.
// A disabled group has no effect.
#include "engine/core/Behaviour.h"
#include "engine/tween/ColorTweenable.h"

namespace engine::ui {

class CanvasGroup : public Behaviour, public ColorTweenable {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The combined state of the groups on `go` and above it.
  struct State {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static State Resolve(const GameObject* go);

  // Fades drive alpha; the colour reads as white.
  Color tweenColor() const override { return {1, 1, 1, alpha}; }
  void SetTweenColor(const Color& c) override { alpha = c.a; }
};

}  // namespace engine::ui
