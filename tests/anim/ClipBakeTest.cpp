// A baked clip reads its channels from keys: exact at the keys, close between them, held at the
// ends, rotations the same turn as the Euler angles of the function.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Math.h"

using namespace engine;

namespace {

constexpr float kLength = 0.45f;

Vector3 Bob(float t) { return Vector3(0.0f, 0.07f * std::sin(6.2831853f * t / kLength), 0.01f * t); }
Vector3 Swing(float t) { return Vector3(38.0f * std::sin(6.2831853f * t / kLength), 0.0f, 170.0f * t / kLength); }

// The same turn: q and -q are one rotation.
float TurnError(const Quaternion& a, const Quaternion& b) { return 1.0f - std::fabs(glm::dot(a, b)); }

}  // namespace

TEST(ClipBake, KeysAreExactAndBetweenThemTheCurveIsClose) {
  AnimationClip unbaked("Run", kLength), baked("Run", kLength);
  for (AnimationClip* c : {&unbaked, &baked}) {
    c->Animate("Body", AnimatedProperty::LocalPosition, Bob);
    c->Animate("LegL", AnimatedProperty::LocalRotation, Swing);
  }
  EXPECT_FALSE(unbaked.baked());
  baked.Bake(60.0f);
  ASSERT_TRUE(baked.baked());

  // Unbaked sampling is the function itself.
  EXPECT_EQ(unbaked.SampleOffset(0, 0.1f), Bob(0.1f));
  EXPECT_LT(TurnError(unbaked.SampleTurn(1, 0.1f), math::Euler(Swing(0.1f))), 1e-7f);

  // At the ends (and beyond them, held) the keys are the function's values.
  EXPECT_EQ(baked.SampleOffset(0, 0.0f), Bob(0.0f));
  EXPECT_EQ(baked.SampleOffset(0, kLength), Bob(kLength));
  EXPECT_EQ(baked.SampleOffset(0, kLength + 1.0f), Bob(kLength));
  EXPECT_EQ(baked.SampleOffset(0, -1.0f), Bob(0.0f));
  EXPECT_LT(TurnError(baked.SampleTurn(1, kLength), math::Euler(Swing(kLength))), 1e-6f);

  // Everywhere in between: the chord of a 27-key wave is within half a millimetre of the curve,
  // and the turn well under a degree from it.
  for (int i = 0; i <= 450; ++i) {
    const float t = kLength * static_cast<float>(i) / 450.0f;
    const Vector3 off = baked.SampleOffset(0, t) - Bob(t);
    EXPECT_LT(glm::length(off), 5e-4f) << "at " << t;
    const Quaternion q = baked.SampleTurn(1, t);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f) << "at " << t;
    // 1 - |cos(half the angle between)| below 1e-5: well under a degree apart.
    EXPECT_LT(TurnError(q, math::Euler(Swing(t))), 1e-5f) << "at " << t;
  }
}

TEST(ClipBake, ChannelsAddedAfterBakingAreBakedToo) {
  AnimationClip c("Idle", 1.0f);
  c.Bake(10.0f);
  // A step: baked at 10 keys a second, halfway between the keys at 0.5 and 0.6 reads halfway.
  c.Animate("Arm", AnimatedProperty::LocalScale, [](float t) { return Vector3(t < 0.55f ? 1.0f : 2.0f); });
  EXPECT_NEAR(c.SampleOffset(0, 0.55f).x, 1.5f, 1e-5f);
  EXPECT_FLOAT_EQ(c.SampleOffset(0, 0.2f).x, 1.0f);
  EXPECT_FLOAT_EQ(c.SampleOffset(0, 0.9f).x, 2.0f);
}
