// Icon data and the small scene behaviours: getters out of range, cached hashes, the pulse,
// random animation variants (also after the animator went), per-renderer tints; the countdown
// label and the tab icon widgets.
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/Renderer.h"
#include "game/art/AutoRandomValue.h"
#include "game/art/CharacterAnimatorHashedKey.h"
#include "game/art/MaterialModifier.h"
#include "game/art/MaterialValueModifier.h"
#include "game/art/Spinner.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataTexture.h"
#include "game/screens/ElementTabBottom.h"
#include "game/screens/UiRemainTimeToPlay.h"
#include "support/EngineFixture.h"

namespace hdtest {
namespace {

using SceneEffectsTest = EngineFixture;

TEST(DataTexture, GettersGiveNoneOutsideTheList) {
  auto d = DataTexture::Create(16);
  // Five entries make 4 the last valid index and 5 the first invalid one, so the checks sit on
  // both sides of the upper bound. Index -1 covers the lower bound.
  d->ListIconPets.resize(5);
  EXPECT_EQ(d->GetIconPet(5), nullptr);
  EXPECT_EQ(d->GetIconPet(4), d->ListIconPets[4]);
  EXPECT_NE(d->GetIconPet(4), nullptr);
  EXPECT_EQ(d->GetIconPet(-1), nullptr);
  EXPECT_EQ(d->ListIconMonster.size(), 23u);
  EXPECT_NE(d->GetIconHat(0), d->GetIconHat(1));
}

TEST(CharacterAnimatorHashedKey, HashesTheActionNameOnce) {
  const int32_t a = CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Victory);
  EXPECT_EQ(a, engine::AnimatorStringToHash("Victory"));
  // The second call must give the same hash as the first. The entry is still found in
  // actionHashedKeys afterwards, which shows that the result is kept by action.
  EXPECT_EQ(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Victory), a);
  EXPECT_EQ(CharacterAnimatorHashedKey::actionHashedKeys.count(CharacterAction::Victory), 1u);
}

TEST_F(SceneEffectsTest, APulseClampsAndTurnsBackAtItsBounds) {
  MaterialValueModifier pulse;
  pulse.valueMin = 0.0f;
  pulse.valueMax = 1.0f;
  pulse.speed = 0.1f;
  // From 0.95 a step of 0.1 would reach 1.05, so the first result is clamped to exactly 1.0. The
  // direction then flips and the values fall to 0.9, 0.8 and 0.7. The overshoot is dropped and not
  // reflected, which would have given 0.95.
  pulse.value = 0.95f;
  const float expected[] = {1.0f, 0.9f, 0.8f, 0.7f};
  for (float e : expected) {
    pulse.Advance();
    EXPECT_NEAR(pulse.value, e, 1e-5f);
  }
}

class RandomVariantTest : public EngineFixture {
 protected:
  // Builds an animator with a single state that carries the behaviour under test, and hands the
  // behaviour back through out. The animator is the return value because tests read the drawn
  // variant from its parameter.
  engine::Animator* Animated(AutoRandomValue** out) {
    auto ctl = std::make_shared<engine::AnimatorController>("Variants");
    // The parameter starts at 0, outside the range 1 to 3, so a draw that wrote nothing would fail
    // the range check.
    ctl->AddInt("variant", 0).AddTrigger("next");
    auto& layer = ctl->AddLayer("Base");
    layer.AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 0.5f)).AddBehaviour<AutoRandomValue>([](AutoRandomValue& b) {
      b.valueParameter = "variant";
      b.minValue = 1;
      b.maxValue = 3;
      // The stop value also lies outside 1 to 3, so a draw cannot produce it by chance.
      b.stopValue = 9;
      // Half of a clip of 0.5 s puts the scheduled trigger at 0.25 s.
      b.percentCompleteBeforeCallTrigger = 0.5f;
    });
    layer.defaultState = "Idle";
    engine::GameObject* go = world->CreateGameObject("Animated");
    auto* a = go->AddComponent<engine::Animator>(ctl);
    Step();
    *out = a->GetBehaviour<AutoRandomValue>();
    return a;
  }
};

TEST_F(RandomVariantTest, DrawsWithinTheRangeAndLeavesTheStopValueAlone) {
  AutoRandomValue* b = nullptr;
  engine::Animator* a = Animated(&b);
  ASSERT_NE(b, nullptr);
  // Indexed by the drawn value itself, so slot 0 stays unused. The two range asserts come before
  // the write and keep the index inside the array.
  bool seen[4] = {};
  // With an even draw, the chance that 60 draws miss one of three values is about 3 * (2/3)^60,
  // below one in a billion.
  for (int i = 0; i < 60; ++i) {
    b->Draw(*a);
    const int v = a->GetInteger("variant");
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);
    seen[v] = true;
  }
  EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
  // Once the parameter holds the stop value, a draw must leave it there.
  a->SetInteger("variant", 9);
  b->Draw(*a);
  EXPECT_EQ(a->GetInteger("variant"), 9);
}

TEST_F(RandomVariantTest, ACallAfterTheAnimatorWentDoesNothing) {
  AutoRandomValue* b = nullptr;
  engine::Animator* a = Animated(&b);
  // The object goes while the call scheduled by the entered state is still pending.
  world->Destroy(a->gameObject());
  // Long past the scheduled call (a quarter second in), of game and of real time.
  for (int i = 0; i < 60; ++i) Step();
  // Reaching this point is the check: the late call ran into no destroyed animator.
  SUCCEED();
}

TEST_F(SceneEffectsTest, ATintGoesToEachRendererNotToTheSharedMaterial) {
  auto shared = std::make_shared<engine::Material>(engine::ShaderKind::Lit, engine::Color(0.9f, 0.4f, 0.3f));
  engine::MeshRenderer* r[2];
  // A reference to the pointer, so the loop fills the array r.
  for (auto*& each : r) {
    engine::GameObject* go = world->CreateGameObject("Car");
    each = go->AddComponent<engine::MeshRenderer>();
    each->SetSharedMaterial(shared);
    // Both modifiers start from the same colour, so a difference between the tints can only come
    // from the modifiers.
    go->AddComponent<MaterialModifier>()->mainColor = shared->color();
  }
  Step();
  engine::Color tint[2];
  for (int i = 0; i < 2; ++i) {
    engine::MaterialPropertyBlock block;
    r[i]->GetPropertyBlock(block);
    ASSERT_TRUE(block.HasProperty("_Color")) << i;
    tint[i] = block.GetColor("_Color");
  }
  // One differing channel is enough; the check fails only when all three match.
  EXPECT_FALSE(tint[0].r == tint[1].r && tint[0].g == tint[1].g && tint[0].b == tint[1].b);
  EXPECT_EQ(shared->color().r, 0.9f);
  // The renderer must still point at the same material object, not at a private copy made for the
  // tint.
  EXPECT_EQ(r[0]->sharedMaterials()[0], shared);
}

TEST_F(SceneEffectsTest, ASpinnerTurnsAtItsSpeed) {
  engine::GameObject* go = world->CreateGameObject("Fan");
  // 90 degrees a second about y for half a second gives 45 degrees. The tolerance of 2 degrees
  // equals about 0.02 s of turning.
  go->AddComponent<Spinner>()->rotationSpeed = {0, 90, 0};
  StepSeconds(0.5);
  EXPECT_NEAR(engine::math::Angle(go->transform()->rotation(), engine::math::Euler(0, 45, 0)), 0.0f, 2.0f);
}

}  // namespace
}  // namespace hdtest

namespace hdtest {
namespace {

TEST_F(SceneEffectsTest, ACountdownShowsWholeSecondsAndFlagsItsLastFive) {
  engine::GameObject* go = world->CreateGameObject("Countdown");
  auto* clock = go->AddComponent<UiRemainTimeToPlay>();
  auto* label = go->AddComponent<engine::ui::Text>();
  clock->txtTime = engine::Ref<engine::ui::Text>(label);
  clock->SetLayout(75.0f);
  EXPECT_EQ(label->text(), "01:15");
  EXPECT_EQ(clock->lastSecondsEffects(), 0);
  // 4.6 s shows as 5, not cut down to 4, and entering the last five seconds fires the first
  // effect.
  clock->SetLayout(4.6f);
  EXPECT_EQ(label->text(), "00:05");
  EXPECT_EQ(clock->lastSecondsEffects(), 1);
  clock->SetLayout(4.55f);  // the same text: no second effect
  EXPECT_EQ(clock->lastSecondsEffects(), 1);
  // A negative time is clamped in the stored value as well as in the label.
  clock->SetLayout(-3.0f);
  EXPECT_EQ(label->text(), "00:00");
  EXPECT_EQ(clock->timeRemain, 0.0f);
}

TEST_F(SceneEffectsTest, ATabShowsItsActiveOrInactiveSprite) {
  engine::GameObject* go = world->CreateGameObject("Tab");
  auto* tab = go->AddComponent<ElementTabBottom>();
  auto* img = go->AddComponent<engine::ui::Image>();
  tab->imgIcon = engine::Ref<engine::ui::Image>(img);
  auto d = DataTexture::Create(8);
  // The tab only needs a list with two sprites: index 0 is shown when active, index 1 when
  // inactive.
  tab->listSprTab = d->ListSprBgItemShops;
  tab->Setup(true);
  EXPECT_EQ(img->sprite, tab->listSprTab[0]);
  tab->Setup(false);
  EXPECT_EQ(img->sprite, tab->listSprTab[1]);
}

}  // namespace
}  // namespace hdtest
