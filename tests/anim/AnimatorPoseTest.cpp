/*
 * Checks the transforms an animator writes: layers mixed by weight, clip values applied on top of
 * the rest pose, crossfades, and what remains once the animator is disabled. Most clips come from
 * Hold, whose constant curves make the expected pose independent of playback time. Children are
 * created after Make and before the first Step, so clip paths have to be resolved later than Make.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"

using namespace engine;
using hdtest::AnimFixture;
using hdtest::Clip;
using CM = AnimatorConditionMode;

namespace {

void ExpectNear(const Vector3& got, const Vector3& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.z, want.z, 1e-3f);
}

// Keeps one channel of the object at `path` at `v` for the whole clip. The value is an offset from
// rest, not an absolute pose.
std::shared_ptr<AnimationClip> Hold(std::string_view path, AnimatedProperty p, Vector3 v, float length = 1.0f) {
  auto c = Clip(length);
  c->Animate(path, p, curves::Constant(v));
  return c;
}

}  // namespace

using AnimatorPose = AnimFixture;

TEST_F(AnimatorPose, UpperLayerOverridesItsChannelsByWeight) {
  auto baseClip = Hold("Arm", AnimatedProperty::LocalPosition, {1, 0, 0});
  baseClip->Animate("Leg", AnimatedProperty::LocalRotation, curves::Constant({0, 90, 0}));
  auto ctl = std::make_shared<AnimatorController>("layers");
  ctl->AddLayer("Base").AddState("Run", baseClip);
  ctl->AddLayer("Attack", 0.0f).AddState("Attack", Hold("Arm", AnimatedProperty::LocalPosition, {0, 2, 0}));
  Make(ctl);
  // The rest offset of 5 on z is touched by neither clip, so it must survive at each weight.
  Transform* arm = Child("Arm", {0, 0, 5});
  Transform* leg = Child("Leg");

  // At weight 0.5 the offsets (1, 0, 0) and (0, 2, 0) mix to (0.5, 1, 0), and adding rest gives
  // (0.5, 1, 5). Weight 7 is clamped to 1 and repeats the row before it.
  const std::pair<float, Vector3> weights[] = {{0.0f, {1, 0, 5}}, {0.5f, {0.5f, 1, 5}}, {1.0f, {0, 2, 5}}, {7.0f, {0, 2, 5}}};
  for (const auto& [w, want] : weights) {
    SCOPED_TRACE(w);
    anim->SetLayerWeight(1, w);
    Step();
    ExpectNear(arm->localPosition(), want);
    // The upper layer has no Leg channel, so even at full weight it must leave the base rotation
    // alone.
    EXPECT_NEAR(math::Angle(leg->localRotation(), math::Euler(0, 90, 0)), 0.0f, 0.1f);  // base only
  }
  EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 1.0f);
  // The base layer stays at full weight whatever is asked for.
  anim->SetLayerWeight(0, 0.2f);
  EXPECT_FLOAT_EQ(anim->GetLayerWeight(0), 1.0f);
  anim->SetLayerWeight(4, 1.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no layer 4"));
  EXPECT_EQ(anim->GetLayerIndex("Attack"), 1);
}

TEST_F(AnimatorPose, ChannelsAreOffsetsFromTheRestPoseAndReturnToRestWhenUnanimated) {
  auto pose = Clip(1.0f);
  // Each property combines with rest in its own way: positions add, scales multiply per axis,
  // rotations are applied after the rest rotation. The path that matches no object must not
  // disturb the other channels.
  pose->Animate("Body", AnimatedProperty::LocalPosition, curves::Keys({{0.0f, {0, 0, 0}}, {1.0f, {0, 1, 0}}}))
      .Animate("Body", AnimatedProperty::LocalScale, curves::Constant({2, 2, 2}))
      .Animate("Head", AnimatedProperty::LocalRotation, curves::Constant({0, 0, 90}))
      .Animate("Missing/Hand", AnimatedProperty::LocalPosition, curves::Constant({9, 9, 9}));
  auto ctl = std::make_shared<AnimatorController>("pose");
  ctl->AddBool("still");
  auto& base = ctl->AddLayer("Base");
  base.AddState("Bob", pose).AddTransition("Still").AddCondition(CM::If, "still");
  base.AddState("Still");
  Make(ctl);
  Transform* body = Child("Body", {0, 3, 0});
  body->SetLocalScale({1, 2, 3});
  // Head hangs below Body while its clip path is just "Head", so the lookup has to reach past the
  // animator's direct children.
  Transform* head = world->CreateGameObject("Head", body)->transform();
  head->SetLocalRotation(math::Euler(90, 0, 0));

  StepSeconds(0.5);
  // Halfway between the keys the offset is 0.5, on top of a rest height of 3.
  ExpectNear(body->localPosition(), {0, 3.5f, 0});
  ExpectNear(body->localScale(), {2, 4, 6});
  EXPECT_NEAR(math::Angle(head->localRotation(), math::Euler(90, 0, 0) * math::Euler(0, 0, 90)), 0.0f, 0.1f);

  // Still has no clip, so none of the channels is animated any more, and each must go back to the
  // rest value, not keep its last one.
  anim->SetBool("still", true);
  Step(2);
  ExpectNear(body->localPosition(), {0, 3, 0});
  ExpectNear(body->localScale(), {1, 2, 3});
  EXPECT_NEAR(math::Angle(head->localRotation(), math::Euler(90, 0, 0)), 0.0f, 0.1f);
}

TEST_F(AnimatorPose, CrossfadeBlendsBothStatesAndExitsTheSourceAtTheEnd) {
  auto journal = std::make_shared<std::vector<std::string>>();
  auto share = [journal](hdtest::HookRecorder& r) { r.journal = journal; };
  auto ctl = std::make_shared<AnimatorController>("fade");
  ctl->AddTrigger("go");
  auto& base = ctl->AddLayer("Base");
  // A moves only Arm and B only Leg, so each side of the fade can be read on its own; the side
  // that lacks a channel counts as rest.
  auto& a = base.AddState("A", Hold("Arm", AnimatedProperty::LocalPosition, {2, 0, 0}));
  a.AddBehaviour<hdtest::HookRecorder>(share);
  auto& t = a.AddTransition("B");
  t.AddCondition(CM::If, "go");
  t.duration = 0.5f;
  base.AddState("B", Hold("Leg", AnimatedProperty::LocalPosition, {0, 4, 0})).AddBehaviour<hdtest::HookRecorder>(share);
  Make(ctl);
  Transform* arm = Child("Arm");
  Transform* leg = Child("Leg");
  // Enters A before the trigger is set, so the fade starts from a running state.
  Step();
  anim->SetTrigger("go");
  Step();  // the fade starts
  StepSeconds(0.25);
  EXPECT_TRUE(anim->IsInTransition(0));
  EXPECT_TRUE(InState("B"));
  // Half of the 0.5 s fade leaves half of A's offset of 2. One frame of fade moves the arm by
  // about 0.07, more than the tolerance, so the frame that starts the fade must not advance it.
  EXPECT_NEAR(arm->localPosition().x, 1.0f, 0.05f);  // A's channel fading out
  EXPECT_NEAR(leg->localPosition().y, 2.0f, 0.1f);   // B's channel fading in
  StepSeconds(0.3);
  EXPECT_FALSE(anim->IsInTransition(0));
  ExpectNear(arm->localPosition(), {0, 0, 0});
  ExpectNear(leg->localPosition(), {0, 4, 0});
  // With a duration, B is entered when the fade starts and A is exited when it ends, so enter
  // comes before exit.
  EXPECT_EQ(*journal, (std::vector<std::string>{"enable A", "enable B", "enter A 0", "enter B 0", "exit A 0"}));
}

TEST_F(AnimatorPose, DisabledAnimatorKeepsItsLastPose) {
  auto ctl = std::make_shared<AnimatorController>("keep");
  ctl->AddLayer("Base").AddState("Bob", Hold("Body", AnimatedProperty::LocalPosition, {0, 1, 0}));
  Make(ctl);
  Transform* body = Child("Body");
  Step();
  anim->SetEnabled(false);
  // Five steps must neither overwrite this position nor put the rest pose back.
  body->SetLocalPosition({5, 5, 5});  // e.g. a ragdoll takes over
  Step(5);
  ExpectNear(body->localPosition(), {5, 5, 5});
}
