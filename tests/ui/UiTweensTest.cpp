/*
 * Runs the tween shortcuts against live UI objects by stepping the fixture's clock, then reads the
 * tweened properties back. One test samples four parallel tweens midway and after their end; the
 * other checks a fade's end colour and its target's destruction.
 */
#include "UiFixture.h"

#include "engine/tween/TweenAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

using namespace engine;
using namespace engine::ui;

namespace hdtest {
namespace {

class UiTweensTest : public UiFixture {};

TEST_F(UiTweensTest, ShortcutsDriveFillColourAlphaAndPosition) {
  Image* img = MakeImage(root(), {0, 0}, {100, 100});
  auto* group = img->gameObject()->AddComponent<CanvasGroup>();
  img->SetFillAmount(0);
  bool filled = false;
  DOFillAmount(img, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { filled = true; });
  DOColor(img, Color(1, 0, 0, 0.5f), 1.0f).SetEase(Ease::Linear);
  // Group alpha is separate from the image's own alpha, so this fade and the colour tween can end
  // at 0 and 0.5 without clashing.
  DOFade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
  DOAnchorPos(img->rectTransform(), {0, -277}, 1.0f).SetEase(Ease::Linear);
  StepSeconds(0.5);
  EXPECT_NEAR(img->fillAmount(), 0.5f, 0.03f);
  EXPECT_NEAR(img->color.g, 0.5f, 0.03f);
  EXPECT_NEAR(group->alpha, 0.5f, 0.03f);
  // Linear easing makes half the time half the distance: -277 × 0.5 = -138.5.
  EXPECT_NEAR(img->rectTransform()->anchoredPosition().y, -138.5f, 5.0f);
  // 0.5 + 0.6 = 1.1 s passes the 1 s duration, so end values are compared without a tolerance.
  StepSeconds(0.6);
  EXPECT_TRUE(filled);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f);
  EXPECT_EQ(img->color, Color(1, 0, 0, 0.5f));
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(img->rectTransform()->anchoredPosition(), Vector2(0, -277));
  // The faded group's graphics draw transparent.
  EXPECT_FLOAT_EQ(ui().BuildDrawList()[0].alpha, 0.0f);
}

TEST_F(UiTweensTest, FadeOfATextKeepsItsColourAndDiesWithIt) {
  auto* t = MakeRect(root(), {0, 0}, {100, 40})->gameObject()->AddComponent<Text>();
  t->color = Color(0.2f, 0.4f, 0.6f, 1);
  Tween tw = DOFade(t, 0.0f, 1.0f);
  StepSeconds(1.1);
  EXPECT_EQ(t->color, Color(0.2f, 0.4f, 0.6f, 0));
  tw = DOFade(t, 1.0f, 1.0f);
  // The new fade has not stepped yet when its target goes.
  world->Destroy(t->gameObject());
  Step(3);
  EXPECT_FALSE(tw.IsActive());
}

}  // namespace
}  // namespace hdtest
