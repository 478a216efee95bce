#pragma once
// A component whose colour tweens can drive: images, texts, renderers (their material colour),
// canvas groups (alpha only: they read as white with their alpha and keep only the alpha they
// are given). TweenAnimation's Fade and Color entries, DOColor and DOFade act through it.
#include "engine/core/Math.h"

namespace engine {

class ColorTweenable {
 public:
  virtual ~ColorTweenable() = default;
  virtual Color tweenColor() const = 0;
  virtual void SetTweenColor(const Color& c) = 0;
};

}  // namespace engine
