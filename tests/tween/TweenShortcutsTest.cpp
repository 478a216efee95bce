/*
 * Checks the free functions that start a tween on a transform or a colour in one call, for moves,
 * rotations, punches, scales and fades. Most tests set a start pose, start a tween, step the world
 * and compare the pose with a value worked out by hand, usually at half time and at the end.
 * Linear ease is set wherever a midpoint is compared, since it makes half the time equal half the
 * way. Rotations are compared as orientations, because different Euler angles can describe the
 * same one.
 */
#include <cmath>

#include "engine/tween/TweenShortcuts.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TweenShortcuts : public hdtest::EngineFixture {
 protected:
  Transform* Make(const char* name = "t", Transform* parent = nullptr) { return world->CreateGameObject(name, parent)->transform(); }
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The same orientation, whatever the Euler angles say.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) { EXPECT_LT(math::Angle(a, b), 0.05f); }

TEST_F(TweenShortcuts, MovesInWorldAndLocalSpaceAndSingleAxes) {
  Transform* parent = Make("parent");
  parent->SetPosition({10, 0, 0});
  parent->SetLocalScale(Vector3(2.0f));
  Transform* a = Make("a", parent);
  Transform* b = Make("b", parent);
  // The end is in world space: `a` starts at the parent's {10, 0, 0}, so halfway to {0, 4, 0} is
  // {5, 2, 0}, whatever the parent's scale.
  DOMove(a, {0, 4, 0}, 1.0f).SetEase(Ease::Linear);
  // The end is in the parent's space: local y = 4 under a scale of 2 appears at world y = 8, still
  // at the parent's x = 10.
  DOLocalMove(b, {0, 4, 0}, 1.0f).SetEase(Ease::Linear);
  StepSeconds(0.5);
  ExpectNear(a->position(), {5, 2, 0});
  ExpectNear(b->localPosition(), {0, 2, 0});
  StepSeconds(0.5);
  ExpectNear(a->position(), {0, 4, 0});
  ExpectNear(b->position(), {10, 8, 0});

  // A single axis leaves the others to whoever else moves them.
  Transform* c = Make("c");
  DOLocalMoveX(c, 2.0f, 1.0f).SetEase(Ease::Linear);
  DOMoveZ(c, -1.0f, 1.0f).SetEase(Ease::Linear);
  for (int i = 0; i < 60; ++i) {
    // Sixty steps of 0.01 add up to 0.6 in y while the two tweens run. A tween that wrote back a
    // whole position from its start would wipe this out.
    c->SetLocalPosition(c->localPosition() + Vector3(0, 0.01f, 0));
    Step();
  }
  ExpectNear(c->localPosition(), {2.0f, 0.6f, -1.0f});
}

TEST_F(TweenShortcuts, RotateModes) {
  struct Case {
    const char* name;
    Vector3 start, end;
    RotateMode mode;
    float expectedMidYaw;  // degrees at half time, linear
  };
  // Fast takes the shorter way: 350 to 10 is +20 degrees, so half time is at 360, the same as 0.
  // At exactly 180 degrees both ways are equally long and the sign of end minus start decides: 180
  // to 0 passes 90, 180 to 360 passes 270.
  const Case cases[] = {
      {"fast crosses zero", {0, 350, 0}, {0, 10, 0}, RotateMode::Fast, 0.0f},
      {"fast takes the short way back", {0, 10, 0}, {0, 350, 0}, RotateMode::Fast, 0.0f},
      {"half a turn down keeps its way", {0, 180, 0}, {0, 0, 0}, RotateMode::Fast, 90.0f},
      {"half a turn up keeps its way", {0, 180, 0}, {0, 360, 0}, RotateMode::Fast, 270.0f},
      {"beyond 360 makes the full turn", {0, 0, 0}, {0, 360, 0}, RotateMode::FastBeyond360, 180.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* t = Make();
    t->SetEulerAngles(c.start);
    DORotate(t, c.end, 1.0f, c.mode).SetEase(Ease::Linear);
    StepSeconds(0.5);
    ExpectSameRotation(t->rotation(), math::Euler(0, c.expectedMidYaw, 0));
    StepSeconds(0.5);
    ExpectSameRotation(t->rotation(), math::Euler(c.end));
  }
}

TEST_F(TweenShortcuts, FastRotationToATargetTurnsBelowStillSpinsAndLandsOnTheSlot) {
  Transform* wheel = Make("wheel");
  // This is -2025 degrees. The turn expected below is -1665, one full turn less, and both angles
  // land on 135.
  const float target = 45.0f * 3 - 2160.0f;
  DOLocalRotate(wheel, {0, 0, target}, 3.0f).SetEase(Ease::InOutCubic);
  float turned = 0.0f, last = 0.0f;
  for (int i = 0; i < 200; ++i) {
    Step();
    float z = wheel->localEulerAngles().z;
    // Summing the short way between frames recovers the full turn from angles that wrap. It holds
    // only below 180 degrees per frame; here the fastest frame, at three times the average speed,
    // turns about 28.
    turned += math::DeltaAngle(last, z);
    last = z;
  }
  EXPECT_NEAR(turned, -1440.0f - 225.0f, 1.0f);  // four turns and the way round to 135
  ExpectSameRotation(wheel->localRotation(), math::Euler(0, 0, 135));
}

TEST_F(TweenShortcuts, AxisAddRotatesFromTheStartRotation) {
  Transform* local = Make("local");
  Transform* world_ = Make("world");
  const Quaternion start = math::Euler(90, 0, 0);
  local->SetRotation(start);
  world_->SetRotation(start);
  DORotate(local, {0, 0, 400}, 1.0f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
  DORotate(world_, {0, 90, 0}, 1.0f, RotateMode::WorldAxisAdd);
  StepSeconds(0.5);
  // The angle is not wrapped before it is halved: 400 degrees gives 200 at half time and 400 - 360
  // = 40 at the end.
  ExpectSameRotation(local->rotation(), start * math::Euler(0, 0, 200));
  StepSeconds(0.5);
  ExpectSameRotation(local->rotation(), start * math::Euler(0, 0, 40));
  // A turn about world axes multiplies from the left, one about local axes from the right. The
  // start is pitched by 90 degrees so that the two orders give different results.
  ExpectSameRotation(world_->rotation(), math::Euler(0, 90, 0) * start);
}

TEST_F(TweenShortcuts, PunchScaleShakesAndComesToRest) {
  Transform* label = Make("label");
  label->SetLocalScale({1, 1, 1});
  // Vibrato 5 over 0.2 s is two segments: out to the punch, back to rest.
  DOPunchScale(label, Vector3(1.2f), 0.2f, 5, 1.0f);
  float peak = 0.0f, low = 10.0f;
  // Twelve frames of 1/60 s make up the whole 0.2 s, and the peak is the start plus the punch: 1 +
  // 1.2 = 2.2.
  for (int i = 0; i < 12; ++i) {
    Step();
    peak = std::max(peak, label->localScale().x);
    low = std::min(low, label->localScale().x);
  }
  EXPECT_NEAR(peak, 2.2f, 0.05f);
  EXPECT_GE(low, 1.0f);
  ExpectNear(label->localScale(), {1, 1, 1});

  // Six segments: out, back past the start by `elasticity` of the remaining strength, and so on.
  Transform* t = Make("t");
  DOPunchPosition(t, {0, 1, 0}, 3.0f, 2, 0.5f).SetEase(Ease::Linear);
  float minY = 0.0f, maxY = 0.0f;
  int signChanges = 0;
  float prevY = 0.0f;
  for (int i = 0; i < 190; ++i) {
    Step();
    float y = t->localPosition().y;
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
    if (std::fabs(y) > 1e-4f) {
      // prevY is 0 until the first clear reading, so leaving the start does not count as a sign
      // change.
      if ((y > 0) != (prevY > 0) && prevY != 0.0f) ++signChanges;
      prevY = y;
    }
  }
  EXPECT_NEAR(maxY, 1.0f, 0.05f);
  EXPECT_NEAR(minY, -5.0f / 12.0f, 0.03f);  // second target: -(1 - 1/6) * 0.5
  // Six segments give five targets on alternating sides and a last return to rest, so the path
  // crosses zero four times.
  EXPECT_EQ(signChanges, 4);
  EXPECT_NEAR(t->localPosition().y, 0.0f, 1e-5f);
}

TEST_F(TweenShortcuts, KillByTargetAndNullTargets) {
  Transform* t = Make();
  int completes = 0;
  DOMove(t, {1, 0, 0}, 1.0f).OnComplete([&] { ++completes; });
  DOScale(t, 2.0f, 1.0f).OnComplete([&] { ++completes; });
  Transform* other = Make("other");
  Tween keep = DOMove(other, {1, 0, 0}, 1.0f);
  Step();
  // With true, each tween of `t` jumps to its end and runs OnComplete before it goes. The result
  // counts the tweens killed.
  EXPECT_EQ(DOKill(t, true), 2);
  EXPECT_EQ(completes, 2);
  ExpectNear(t->position(), {1, 0, 0});
  EXPECT_TRUE(keep.IsPlaying());

  // A null target gives a dead handle that can still be chained, so callers need no check in
  // between.
  Tween none = DOMove(nullptr, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  EXPECT_FALSE(none.IsActive());
  EXPECT_EQ(DOKill(nullptr), 0);
}

class Tinted : public Behaviour, public ColorTweenable {
 public:
  Color colour = Color(0.2f, 0.4f, 0.6f, 1.0f);
  Color tweenColor() const override { return colour; }
  void SetTweenColor(const Color& c) override { colour = c; }
};

TEST_F(TweenShortcuts, FadeTweensOnlyTheAlphaAndColorTweensAll) {
  auto* a = world->CreateGameObject("a")->AddComponent<Tinted>();
  DOFade(a, 0.0f, 1.0f).SetEase(Ease::Linear);
  StepSeconds(0.5);
  a->colour.r = 0.9f;  // changed by someone else mid-fade: kept
  StepSeconds(0.5);
  EXPECT_EQ(a->colour, Color(0.9f, 0.4f, 0.6f, 0.0f));

  auto* b = world->CreateGameObject("b")->AddComponent<Tinted>();
  DOColor(b, Color(1, 0, 0, 0.5f), 1.0f).SetEase(Ease::Linear);
  StepSeconds(0.5);
  EXPECT_NEAR(b->colour.r, 0.6f, 1e-3f);
  EXPECT_NEAR(b->colour.a, 0.75f, 1e-3f);
  StepSeconds(0.5);
  EXPECT_EQ(b->colour, Color(1, 0, 0, 0.5f));
}

}  // namespace
