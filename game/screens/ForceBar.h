#pragma once
// The win screen's multiplier bar: a needle sweeps to and fro over equal segments, each
// paying its value (2, 3, 5, 3, 2 by default: the middle fifth pays 5).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class RectTransform;
}

class ForceBar : public engine::Behaviour {
 public:
  engine::Tween handleAnimation;  // the sweep, running while the bar is on screen
  engine::Ref<engine::ui::RectTransform> handle;
  float MaxPosition = 250.0f, MinPosition = -250.0f;  // the needle's travel (anchored x)
  std::vector<int> values{2, 3, 5, 3, 2};
  float positionLocal = 0.0f;
  float sweepSeconds = 0.8f;  // one way

  void OnEnable() override;
  void OnDisable() override;
  // The value of the segment under the needle.
  int GetValue() const;
  // The value at anchored x: segments measured from MinPosition, the ends belong to the end
  // segments; a bar of no width reads its first value, a bar of no values reads 1.
  static int ValueAt(float x, float minPosition, float maxPosition, const std::vector<int>& values);
  // The needle stops where it is.
  void StopRunning();
};
