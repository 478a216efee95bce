#pragma once
// Easing curves: the share of a tween's change reached at normalised time t in [0, 1].
// Every curve maps 0 to 0 and 1 to 1; Back and Elastic overshoot in between.
namespace engine {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// Tweens use OutQuad unless told otherwise.
constexpr Ease kDefaultEase = Ease::OutQuad;

struct EaseParams {
  float overshoot = 1.70158f;  // Back: how far past the end it swings
  float amplitude = 1.0f;      // Elastic: peak height (values below 1 read as 1)
  float period = 0.3f;         // Elastic: length of one oscillation, in normalised time
};

// t outside [0, 1] is clamped.
float EaseEvaluate(Ease ease, float t, const EaseParams& params = {});

}  // namespace engine
