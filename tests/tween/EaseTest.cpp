/*
 * Checks the easing curves by value and by shape. A parameterised test compares single points with
 * results worked out by hand, and the plain tests then sweep whole curves for properties that a
 * few points can't show: exact ends, clamping, continuity, in/out symmetry and overshoot. The
 * curves are listed by hand in several places, so a new one is covered only where it is added.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EaseEvaluate;

namespace {

// One sample: the curve's value at time t, both on a 0 to 1 scale, though some curves pass 1 on
// the way.
struct KeyPoint {
  Ease ease;
  float t;
  float expected;
};

class EaseKeyPoints : public ::testing::TestWithParam<KeyPoint> {};

TEST_P(EaseKeyPoints, MatchTheStandardFormula) {
  const KeyPoint& k = GetParam();
  // The tolerance absorbs float rounding in the sines and powers. The curve is printed as its enum
  // number.
  EXPECT_NEAR(EaseEvaluate(k.ease, k.t), k.expected, 1e-4f) << "ease " << static_cast<int>(k.ease) << " at " << k.t;
}

// The in-out curves are sampled at a quarter, inside their first half: InOutCubic gives 4 * 0.25^3
// = 0.0625. The bounce points fall on different arcs: the first arc touches 1 at 1/2.75, 0.5 gives
// 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75 = 0.765625, and 0.8 lies on the third.
INSTANTIATE_TEST_SUITE_P(Standard, EaseKeyPoints,
                         ::testing::Values(KeyPoint{Ease::Linear, 0.3f, 0.3f},                  //
                                           KeyPoint{Ease::InQuad, 0.5f, 0.25f},                 //
                                           KeyPoint{Ease::OutQuad, 0.5f, 0.75f},                //
                                           KeyPoint{Ease::InOutQuad, 0.25f, 0.125f},            //
                                           KeyPoint{Ease::InOutQuad, 0.75f, 0.875f},            //
                                           KeyPoint{Ease::InCubic, 0.5f, 0.125f},               //
                                           KeyPoint{Ease::OutCubic, 0.5f, 0.875f},              //
                                           KeyPoint{Ease::InOutCubic, 0.25f, 0.0625f},          //
                                           KeyPoint{Ease::InQuint, 0.5f, 0.03125f},             //
                                           KeyPoint{Ease::OutQuint, 0.5f, 0.96875f},            //
                                           KeyPoint{Ease::InOutQuint, 0.25f, 0.015625f},        //
                                           KeyPoint{Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},  //
                                           KeyPoint{Ease::OutSine, 0.5f, std::sqrt(0.5f)},      //
                                           KeyPoint{Ease::InOutSine, 0.25f, 0.5f * (1.0f - std::sqrt(0.5f))},
                                           // (t-1)^2 ((s+1)(t-1) + s) + 1 with s = 1.70158
                                           KeyPoint{Ease::OutBack, 0.5f, 1.0876975f},
                                           // 2^-5 sin((0.5 - 0.075) 2pi / 0.3) + 1, the sine being 0.5
                                           KeyPoint{Ease::OutElastic, 0.5f, 1.015625f},
                                           KeyPoint{Ease::OutBounce, 1.0f / 2.75f, 1.0f},       //
                                           KeyPoint{Ease::OutBounce, 0.5f, 0.765625f},          //
                                           KeyPoint{Ease::OutBounce, 0.8f, 0.94f}));

// Feeds the sweep of ends and continuity below; a curve left out of this list is not checked
// there.
const Ease kAll[] = {Ease::Linear,    Ease::InQuad,     Ease::OutQuad,      Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,
                     Ease::InOutCubic, Ease::InQuint,   Ease::OutQuint,     Ease::InOutQuint, Ease::InSine,    Ease::OutSine,
                     Ease::InOutSine,  Ease::InBack,    Ease::OutBack,      Ease::InOutBack, Ease::InElastic,  Ease::OutElastic,
                     Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,   Ease::InOutBounce};

TEST(Ease, EveryCurveRunsFromZeroToOneAndClampsOutside) {
  for (Ease e : kAll) {
    SCOPED_TRACE(static_cast<int>(e));
    // Exact comparison on purpose: an animation should start and finish precisely on its end
    // values, which a formula alone may miss by a rounding error.
    EXPECT_EQ(EaseEvaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(EaseEvaluate(e, 1.0f), 1.0f);
    EXPECT_EQ(EaseEvaluate(e, -0.5f), 0.0f);
    EXPECT_EQ(EaseEvaluate(e, 1.5f), 1.0f);
    // NaN fails every ordered comparison, so a clamp written only as "below 0" and "above 1" would
    // let it through.
    EXPECT_EQ(EaseEvaluate(e, std::nanf("")), 0.0f);
    // Continuous: no jump between neighbouring samples (the in-out halves meet at 0.5).
    for (int i = 0; i < 1000; ++i) {
      // Steps of 0.001 with a limit of 0.05 allow a slope of up to about 50, enough for the steep
      // elastic curves, while a real gap between two pieces would exceed it.
      float a = EaseEvaluate(e, i / 1000.0f), b = EaseEvaluate(e, (i + 1) / 1000.0f);
      ASSERT_LT(std::fabs(b - a), 0.05f) << "at " << i / 1000.0f;
    }
  }
}

// An in curve is its out curve turned by half a turn: in(t) = 1 - out(1 - t). For the quadratic at
// 0.25, 0.0625 = 1 - 0.9375.
TEST(Ease, InFormsMirrorOutForms) {
  const std::pair<Ease, Ease> pairs[] = {{Ease::InQuad, Ease::OutQuad},       {Ease::InCubic, Ease::OutCubic},
                                         {Ease::InQuint, Ease::OutQuint},     {Ease::InSine, Ease::OutSine},
                                         {Ease::InBack, Ease::OutBack},       {Ease::InElastic, Ease::OutElastic},
                                         {Ease::InBounce, Ease::OutBounce}};
  for (auto [in, out] : pairs)
    for (float t = 0.05f; t < 1.0f; t += 0.1f) EXPECT_NEAR(EaseEvaluate(in, t), 1.0f - EaseEvaluate(out, 1.0f - t), 1e-5f);
}

// Separates the curves that must stay at or below 1 from those meant to pass it.
TEST(Ease, PlainCurvesNeverOvershootWhileBackAndElasticDo) {
  const Ease plain[] = {Ease::Linear,  Ease::InQuad,     Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,
                        Ease::InOutCubic, Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InSine, Ease::OutSine,
                        Ease::InOutSine, Ease::OutBounce};
  for (Ease e : plain) {
    float prev = 0.0f;
    for (int i = 1; i <= 200; ++i) {
      float v = EaseEvaluate(e, i / 200.0f);
      EXPECT_LE(v, 1.0f);
      // The bounce keeps to the upper limit but falls back between arcs, from 1 at 1/2.75 to about
      // 0.766 at 0.5, so it can't be monotonic.
      if (e != Ease::OutBounce) {
        EXPECT_GE(v, prev) << static_cast<int>(e);  // monotonic
      }
      prev = v;
    }
  }
  float backPeak = 0.0f, elasticPeak = 0.0f;
  for (int i = 1; i < 200; ++i) {
    // The peak lies near t = 0.58, between the ends, so the whole curve is scanned rather than one
    // point.
    backPeak = std::max(backPeak, EaseEvaluate(Ease::OutBack, i / 200.0f));
    elasticPeak = std::max(elasticPeak, EaseEvaluate(Ease::OutElastic, i / 200.0f));
  }
  EXPECT_NEAR(backPeak, 1.1f, 0.005f);  // the classic 10 % overshoot of s = 1.70158
  // At t = 0.15 the sine is 1 and the value is 1 + 2^-1.5, about 1.354, so the bound leaves some
  // room.
  EXPECT_GT(elasticPeak, 1.3f);
  // A larger overshoot swings further.
  EXPECT_GT(EaseEvaluate(Ease::OutBack, 0.6f, {.overshoot = 3.0f}), EaseEvaluate(Ease::OutBack, 0.6f));
}

}  // namespace
