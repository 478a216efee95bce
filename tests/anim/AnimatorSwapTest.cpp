/*
 * Swaps the controller of a running Animator and checks the transforms it drives, then checks how
 * two controllers are compared for animating the same channels. Pose builds a one-state controller
 * from constant curves, so the expected values don't depend on the clip's time. The swap tests
 * make the object, add its children, step to bind and pose them, swap, and step again. The
 * comparison and freeze tests work on the controllers themselves, calling Compile after changing
 * them and before asking.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AnimTestSupport.h"

using namespace engine;
using hdtest::AnimFixture;
using hdtest::Clip;

namespace {

// "Arm" moved by `arm`, "Leg" scaled by `leg`; a controller per pose, all animating the same
// channels (a crowd's models).
std::shared_ptr<AnimatorController> Pose(Vector3 arm, Vector3 leg = {1, 1, 1}, bool frozen = true) {
  auto clip = Clip(1.0f);
  // The position curve is an offset from the rest position: an arm resting at {0, 0, 5} with {1,
  // 0, 0} here is posed at {1, 0, 5}.
  clip->Animate("Arm", AnimatedProperty::LocalPosition, curves::Constant(arm));
  clip->Animate("Leg", AnimatedProperty::LocalScale, curves::Constant(leg));
  auto ctl = std::make_shared<AnimatorController>("pose");
  ctl->AddBool("isRun");
  ctl->AddLayer("Base").AddState("Hold", clip);
  // Left open only for a test that goes on adding parameters after this returns.
  if (frozen) ctl->Freeze();
  return ctl;
}

void ExpectNear(const Vector3& got, const Vector3& want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

}  // namespace

using AnimatorSwap = AnimFixture;

// A swap between controllers that animate the same channels keeps what it bound, and must pose
// exactly as binding afresh would, whatever happened to the parts around the swap.
TEST_F(AnimatorSwap, SameChannelsPoseAsAFreshBindingWould) {
  const Vector3 next{0, 2, 0};
  // What a case hands back for the check after the step: the driven arm should stand at rest +
  // next.
  struct After {
    Transform* arm;  // the transform now at "Arm"
    Vector3 rest;    // its rest position
  };
  struct Case {
    const char* name;
    // Runs after the swap to `next`, before the step.
    std::function<After(Transform* arm)> between;
    // The scale of the pose swapped in below; a case that swaps again to another leg scale
    // overrides it.
    Vector3 legAfter{3, 3, 3};
    // Must be false when the case destroys the first arm, because that pointer is then dangling
    // and may not be read.
    bool oldArmStays = true;  // the first arm lives on, left at its rest
  };
  const Case cases[] = {
      {"the swap alone",
       [](Transform* arm) {
         return After{arm, {0, 0, 5}};
       }},
      {"the parts laid out anew",
       [](Transform* arm) {
         // The swap has already put the arm back at rest, so this place becomes the new rest and
         // the step should give {0, 2, 7}.
         arm->SetLocalPosition({0, 0, 7});
         return After{arm, {0, 0, 7}};
       }},
      {"a second and third swap before a step",
       [&](Transform* arm) {
         arm->SetLocalPosition({0, 0, 7});
         // No step runs under this pose, so its fives must not show up anywhere. The last swap
         // uses the default leg scale, hence {1, 1, 1} for this case.
         anim->SetRuntimeAnimatorController(Pose({5, 5, 5}, {6, 6, 6}));
         anim->SetRuntimeAnimatorController(Pose(next));
         return After{arm, {0, 0, 7}};
       },
       {1, 1, 1}},
      {"the arm replaced",
       [&](Transform* arm) {
         // Destroyed at once, so the name is free before the new arm is made and the step can find
         // only the new one.
         world->DestroyImmediate(arm->gameObject());
         return After{Child("Arm", {0, 0, 9}), {0, 0, 9}};
       },
       {3, 3, 3},
       false},
      {"the arm renamed and another named so",
       [&](Transform* arm) {
         // The old arm lives on under another name: it must stay at its rest while the new one is
         // driven.
         arm->gameObject()->SetName("OldArm");
         return After{Child("Arm", {0, 0, 9}), {0, 0, 9}};
       }},
      {"the arm moved under another part",
       [&](Transform* arm) {
         // Holder sits at zero, so the arm's local position is still {0, 0, 5}, and it is expected
         // to be driven under its new parent too.
         arm->SetParent(Child("Holder"), false);
         return After{arm, {0, 0, 5}};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(Pose({1, 0, 0}, {2, 2, 2}));
    // Both parts are added before the first step, so they are there when the channels are bound.
    Transform* arm = Child("Arm", {0, 0, 5});
    Transform* leg = Child("Leg");
    anim->SetBool("isRun", true);
    StepSeconds(0.2);
    ExpectNear(arm->localPosition(), {1, 0, 5});
    ExpectNear(leg->localScale(), {2, 2, 2});

    // The same two channels with other values, so the swap may keep its bindings. The checks that
    // follow come before any step: the swap alone has to restore the rest pose.
    anim->SetRuntimeAnimatorController(Pose(next, {3, 3, 3}));
    EXPECT_FALSE(anim->GetBool("isRun")) << "parameters start over";
    ExpectNear(arm->localPosition(), {0, 0, 5});  // back at rest at once
    ExpectNear(leg->localScale(), {1, 1, 1});
    const After now = c.between(arm);
    Step();
    ExpectNear(now.arm->localPosition(), now.rest + next);
    // Read only if the first arm still exists and is not the one being driven; it must not keep an
    // offset from either pose.
    if (c.oldArmStays && now.arm != arm) ExpectNear(arm->localPosition(), {0, 0, 5});
    ExpectNear(leg->localScale(), c.legAfter);
    // Each case starts with an object of its own, so nothing bound in one reaches the next.
    world->DestroyImmediate(go);
  }
}

TEST_F(AnimatorSwap, AChildMissingAtTheFirstBindingIsFoundAfterASwap) {
  Make(Pose({1, 0, 0}));
  Transform* arm = Child("Arm");
  Step();  // bound without a leg
  Transform* leg = Child("Leg");
  // The channels are unchanged, so carrying the earlier binding over as it was would leave the new
  // leg at scale 1 instead of 4.
  anim->SetRuntimeAnimatorController(Pose({0, 1, 0}, {4, 4, 4}));
  Step();
  ExpectNear(arm->localPosition(), {0, 1, 0});
  ExpectNear(leg->localScale(), {4, 4, 4});
}

TEST_F(AnimatorSwap, ControllersAnimateAlikeOnlyWithTheSameChannelsInTheSameOrder) {
  auto make = [](std::vector<std::pair<const char*, AnimatedProperty>> channels) {
    auto clip = Clip(1.0f);
    // The curve is the same for each channel, so controllers differ only in paths, properties,
    // order and number.
    for (auto [path, p] : channels) clip->Animate(path, p, curves::Constant({0, 1, 0}));
    auto ctl = std::make_shared<AnimatorController>("c");
    ctl->AddLayer("Base").AddState("S", clip);
    ctl->Compile();
    return ctl;
  };
  using P = AnimatedProperty;
  auto base = make({{"Arm", P::LocalPosition}, {"Leg", P::LocalRotation}});
  struct Case {
    const char* name;
    std::shared_ptr<AnimatorController> other;
    bool alike;
  };
  const Case cases[] = {
      {"the same channels", make({{"Arm", P::LocalPosition}, {"Leg", P::LocalRotation}}), true},
      {"another property", make({{"Arm", P::LocalPosition}, {"Leg", P::LocalScale}}), false},
      {"another path", make({{"Arm", P::LocalPosition}, {"Body/Leg", P::LocalRotation}}), false},
      {"another order", make({{"Leg", P::LocalRotation}, {"Arm", P::LocalPosition}}), false},
      {"one more channel", make({{"Arm", P::LocalPosition}, {"Leg", P::LocalRotation}, {"Arm", P::LocalScale}}), false},
      {"one fewer", make({{"Arm", P::LocalPosition}}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(base->AnimatesLike(*c.other), c.alike);
    // Asked both ways round, since one list can be the start of the other: base begins "one more
    // channel", and "one fewer" begins base.
    EXPECT_EQ(c.other->AnimatesLike(*base), c.alike);
  }
}

TEST_F(AnimatorSwap, TheAnswerFollowsControllersChangedAfterItWasGiven) {
  using P = AnimatedProperty;
  auto arm = Clip(1.0f), leg = Clip(1.0f);
  arm->Animate("Arm", P::LocalPosition, curves::Constant({0, 1, 0}));
  leg->Animate("Leg", P::LocalRotation, curves::Constant({0, 1, 0}));
  auto make = [&] {
    auto ctl = std::make_shared<AnimatorController>("c");
    ctl->AddLayer("Base").AddState("S", arm);
    ctl->Compile();
    return ctl;
  };
  // Both play the same arm clip, so they start out alike; the changes below must not be answered
  // with this first result.
  auto base = make(), other = make();
  ASSERT_TRUE(base->AnimatesLike(*other));
  // A copy is a controller of its own, and so is an answer about it.
  auto copy = std::make_shared<AnimatorController>(*other);
  // The second state's clip brings in a Leg rotation channel that base lacks.
  other->layers[0].AddState("T", leg);
  other->Compile();
  EXPECT_FALSE(base->AnimatesLike(*other));
  EXPECT_FALSE(other->AnimatesLike(*base));
  copy->AddFloat("speed");  // a new revision, the same channels
  copy->Compile();
  EXPECT_TRUE(base->AnimatesLike(*copy));
  // Now the copy gains the Leg channel itself, so the true answer just given must not be reused.
  copy->layers[0].AddState("T", leg);
  copy->Compile();
  EXPECT_FALSE(base->AnimatesLike(*copy));
}

TEST_F(AnimatorSwap, AFrozenControllerIgnoresLaterChanges) {
  auto ctl = Pose({1, 0, 0}, {1, 1, 1}, /*frozen=*/false);
  const uint64_t before = ctl->revision();
  ctl->AddFloat("late");
  EXPECT_TRUE(ctl->Compile());
  EXPECT_GT(ctl->revision(), before) << "an open controller sees the change";
  ctl->Freeze();
  const uint64_t frozen = ctl->revision();
  // The same call as before the freeze, but now neither it nor Compile may move the revision.
  ctl->AddFloat("later");
  ctl->Compile();
  EXPECT_EQ(ctl->revision(), frozen);
  Make(ctl);
  EXPECT_EQ(anim->parameterCount(), 3);
  EXPECT_FALSE(anim->HasParameter(Animator::StringToHash("later")));
}
