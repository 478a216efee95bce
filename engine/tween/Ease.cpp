/*
 * Evaluates easing curves, most of them written once in their out-form. EaseEvaluate clamps the
 * time, wraps the out-curves in lambdas, and derives the in and in-out variants through InOf and
 * InOutOf. Nothing is stored between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 2.0f * kPi;

// Four parabolas with n = d * d, so the first reaches 1 exactly at t = 1 / d. The later ones are
// centred on their low points and raised so that they meet at 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The ends are pinned because the decaying sine is not exactly 1 at t = 1. A period of zero or
// less falls back to 0.3, which also avoids dividing by zero.
float OutElastic(float t, const EaseParams& p) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  float period = p.period > 0.0f ? p.period : 0.3f;
  float a = p.amplitude;
  float s;
  if (a < 1.0f) {
    a = 1.0f;
    // The phase shift makes the sine term -1 at t = 0, so the curve starts from 0. A quarter
    // period does this for amplitude 1; larger amplitudes need the arcsine.
    s = period / 4.0f;
  } else {
    s = period / kTwoPi * std::asin(1.0f / a);
  }
  return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
}

// With s = 1.70158 the curve peaks at about 1.1 before settling.
float OutBack(float t, float s) {
  t -= 1.0f;
  return t * t * ((s + 1.0f) * t + s) + 1.0f;
}

// The in-form of an out-curve, and the in-out form made of both halves.
template <class F>
float InOf(F out, float t) {
  return 1.0f - out(1.0f - t);
}
// Each half runs at double speed and covers half the range: for quad, t = 0.25 gives 0.125 and t =
// 0.75 gives 0.875.
template <class F>
float InOutOf(F out, float t) {
  return t < 0.5f ? 0.5f * InOf(out, 2.0f * t) : 0.5f + 0.5f * out(2.0f * t - 1.0f);
}

float OutPow(float t, int n) {
  float u = 1.0f - t, r = 1.0f;
  for (int i = 0; i < n; ++i) r *= u;
  return 1.0f - r;
}

}  // namespace

float EaseEvaluate(Ease ease, float t, const EaseParams& p) {
  if (!(t > 0.0f)) return 0.0f;  // also NaN
  if (t >= 1.0f) return 1.0f;
  auto quad = [](float x) { return OutPow(x, 2); };
  auto cubic = [](float x) { return OutPow(x, 3); };
  auto quint = [](float x) { return OutPow(x, 5); };
  auto sine = [](float x) { return std::sin(x * kPi * 0.5f); };
  auto back = [&](float x) { return OutBack(x, p.overshoot); };
  auto elastic = [&](float x) { return OutElastic(x, p); };
  auto bounce = [](float x) { return OutBounce(x); };
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return InOf(quad, t);
    case Ease::OutQuad: return quad(t);
    case Ease::InOutQuad: return InOutOf(quad, t);
    case Ease::InCubic: return InOf(cubic, t);
    case Ease::OutCubic: return cubic(t);
    case Ease::InOutCubic: return InOutOf(cubic, t);
    case Ease::InQuint: return InOf(quint, t);
    case Ease::OutQuint: return quint(t);
    case Ease::InOutQuint: return InOutOf(quint, t);
    case Ease::InSine: return InOf(sine, t);
    case Ease::OutSine: return sine(t);
    // Equals InOutOf(sine, t) in closed form.
    case Ease::InOutSine: return 0.5f * (1.0f - std::cos(kPi * t));
    case Ease::InBack: return InOf(back, t);
    case Ease::OutBack: return back(t);
    case Ease::InOutBack: {
      // The classic in-out form swings further on each side.
      EaseParams q = p;
      q.overshoot *= 1.525f;
      return InOutOf([&](float x) { return OutBack(x, q.overshoot); }, t);
    }
    case Ease::InElastic: return InOf(elastic, t);
    case Ease::OutElastic: return elastic(t);
    case Ease::InOutElastic: {
      EaseParams q = p;
      // The default 0.3 becomes 0.45. A period of 0 stays 0 and so gets OutElastic's fallback, not
      // a stretched one.
      q.period *= 1.5f;
      return InOutOf([&](float x) { return OutElastic(x, q); }, t);
    }
    case Ease::InBounce: return InOf(bounce, t);
    case Ease::OutBounce: return bounce(t);
    case Ease::InOutBounce: return InOutOf(bounce, t);
  }
  return t;
}

}  // namespace engine
