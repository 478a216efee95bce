#pragma once
// A fill that glides: SetValue(p, t) moves the image's fill to p (clamped to 0..1, not-a-number
// read as 0) over t seconds with an in-out cubic ease, from wherever a running glide stands;
// t = 0 sets it at once.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Image;
}

class UIImageFill : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> image;
  engine::Tween tween;

  void SetValue(float percent, float t);
};
