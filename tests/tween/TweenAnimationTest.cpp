/*
 * Exercises a component that holds a list of tween descriptions, starts them and addresses them by
 * id. Each test fills `tweens` straight after adding the component and before stepping any frame,
 * so the entries are in place when the component starts. Stepping the world then moves time on,
 * and the results are read from transforms, from a colour component or through the handle that
 * GetTween returns for an entry's index.
 */
#include "engine/tween/ColorTweenable.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TweenAnimationTest : public hdtest::EngineFixture {
 protected:
  TweenAnimation* Animated(GameObject*& go) {
    go = world->CreateGameObject("animated");
    return go->AddComponent<TweenAnimation>();
  }
};

TEST_F(TweenAnimationTest, AutoplayEntriesStartAndTheOthersWaitForTheirId) {
  GameObject* go;
  TweenAnimation* anim = Animated(go);
  go->transform()->SetLocalPosition({0, 1, 0});
  int sunk = 0;
  anim->tweens.push_back({.id = "spin", .type = TweenAnimationType::LocalRotate, .endValue = {0, 90, 0}, .duration = 0.5f});
  // A gate that sinks by 0.3 from wherever it stands when told to.
  anim->tweens.push_back({.id = "down",
                          .type = TweenAnimationType::LocalMove,
                          .endValue = {0, -0.3f, 0},
                          .relative = true,
                          .duration = 0.5f,
                          .ease = Ease::Linear,
                          .autoPlay = false,
                          .onComplete = [&] { ++sunk; }});
  // Shares its id with the move above, so one DOPlayById("down") starts both entries.
  anim->tweens.push_back({.id = "down", .type = TweenAnimationType::Scale, .endValue = {0.5f, 0.5f, 0.5f}, .duration = 0.5f, .autoPlay = false});
  StepSeconds(1.0);
  EXPECT_LT(math::Angle(go->transform()->localRotation(), math::Euler(0, 90, 0)), 0.05f);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 1.0f);
  EXPECT_FALSE(anim->IsPlaying());

  // Moved before the play call to show that a relative end counts from the position at play time:
  // 2 - 0.3 = 1.7. A start taken while the object stood at y = 1 would end at 0.7.
  go->transform()->SetLocalPosition({0, 2, 0});
  anim->DOPlayById("down");
  StepSeconds(0.25);
  // Half of the 0.5 s linear run covers half of -0.3, so 2 - 0.15 = 1.85.
  EXPECT_NEAR(go->transform()->localPosition().y, 1.85f, 1e-3f);
  EXPECT_TRUE(anim->IsPlaying());
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 1.7f);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.5f);
  EXPECT_EQ(sunk, 1);

  anim->DOPlayById("down");  // finished (and auto-killed): does not replay
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 1.7f);
  anim->DORestartById("down");  // made again, from where the gate is now
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 1.4f);
  EXPECT_EQ(sunk, 2);
  anim->DOPlayById("missing");  // no entry: nothing happens
}

TEST_F(TweenAnimationTest, PlayBeforeStartAndKeptTweensRestartFromTheirStart) {
  GameObject* go;
  TweenAnimation* anim = Animated(go);
  // With autoKill off the finished tween stays alive, so DORestart can rewind it to its own start
  // at x = 0. A tween made again at that moment would start from x = 4.
  anim->tweens.push_back({.type = TweenAnimationType::Move, .endValue = {4, 0, 0}, .duration = 0.5f, .autoPlay = false, .autoKill = false});
  anim->DOPlay();  // the same frame it was made, before Start
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(go->transform()->position().x, 4.0f);
  ASSERT_TRUE(anim->GetTween(0).IsActive());
  anim->DORestart();
  EXPECT_FLOAT_EQ(go->transform()->position().x, 0.0f);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(go->transform()->position().x, 4.0f);
}

TEST_F(TweenAnimationTest, TargetsAnotherObjectAndDiesWithTheComponent) {
  GameObject* go;
  TweenAnimation* anim = Animated(go);
  GameObject* pusher = world->CreateGameObject("pusher");
  // Endless, so it cannot finish by itself: the active count of zero at the end has to come from
  // the component's removal.
  anim->tweens.push_back({.type = TweenAnimationType::Move, .target = pusher, .endValue = {0, 0, 2}, .duration = 1.0f, .loops = -1,
                          .loopType = LoopType::Yoyo});
  StepSeconds(0.5);
  float z = pusher->transform()->position().z;
  EXPECT_GT(z, 0.5f);
  EXPECT_FLOAT_EQ(go->transform()->position().z, 0.0f);
  world->Destroy(anim);
  // The removal takes effect during this step. z is read again only after it, so a last move in
  // this frame does not count as motion after the end.
  Step();
  z = pusher->transform()->position().z;
  StepSeconds(0.5);
  EXPECT_EQ(pusher->transform()->position().z, z);
  EXPECT_EQ(world->GetSystem<TweenManager>().activeCount(), 0u);
}

class Tinted : public Behaviour, public ColorTweenable {
 public:
  Color colour = Color::White();
  Color tweenColor() const override { return colour; }
  void SetTweenColor(const Color& c) override { colour = c; }
};

TEST_F(TweenAnimationTest, FadeAndColourActThroughTheColourOfTheObject) {
  GameObject* go;
  TweenAnimation* anim = Animated(go);
  auto* tint = go->AddComponent<Tinted>();
  // No target is set, so the fade acts on the component's own object and finds Tinted there,
  // although Tinted was added after the animation.
  anim->tweens.push_back({.type = TweenAnimationType::Fade, .endFloat = 0.25f, .duration = 0.5f});
  GameObject* bare = world->CreateGameObject("bare");
  // `bare` carries nothing with a colour: this entry ends in a warning and an inactive handle at
  // index 1, while entry 0 still runs.
  anim->tweens.push_back({.id = "bare", .type = TweenAnimationType::Color, .target = bare, .duration = 0.5f});
  StepSeconds(0.6);
  EXPECT_EQ(tint->colour, Color(1, 1, 1, 0.25f));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no colour to tween"));
  EXPECT_FALSE(anim->GetTween(1).IsActive());
}

}  // namespace
