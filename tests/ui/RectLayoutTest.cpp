#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace hdtest {
namespace {

class RectLayoutTest : public UiFixture {};

TEST_F(RectLayoutTest, CanvasScalesReferenceResolutionToScreen) {
  struct Case {
    int w, h;
    float match;
    float scale;
  };
  const Case cases[] = {{1080, 1920, 0, 1.0f}, {540, 960, 0, 0.5f},    {540, 960, 1, 0.5f},
                        {1080, 2400, 0, 1.0f}, {1080, 2400, 1, 1.25f}, {720, 1920, 0.5f, std::sqrt(720.0f / 1080.0f)}};
  for (const Case& c : cases) {
    world->screen() = {c.w, c.h};
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
    ui().UpdateLayout();
    Rect r = canvas->rectTransform()->rect();
    EXPECT_NEAR(r.width * c.scale, c.w, 1e-2f);
    EXPECT_NEAR(r.height * c.scale, c.h, 1e-2f);
  }
}

TEST_F(RectLayoutTest, AnchorsPivotAndOffsetsPlaceCornersOnScreen) {
  world->screen() = {540, 960};  // half the reference: 1 canvas unit = 0.5 px
  ui().UpdateLayout();
  // Top-right corner anchor, pivot at the top-right, 20 units in from each edge.
  RectTransform* corner = MakeRect(root(), {-20, -20}, {200, 100});
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  Vector3 c[4];
  corner->GetWorldCorners(c);
  EXPECT_NEAR(c[2].x, 540 - 10, 1e-3f);
  EXPECT_NEAR(c[2].y, 960 - 10, 1e-3f);
  EXPECT_NEAR(c[0].x, 540 - 10 - 100, 1e-3f);
  EXPECT_NEAR(c[0].y, 960 - 10 - 50, 1e-3f);

  // A bar stretched across the bottom with 30 units of margin on each side.
  RectTransform* bar = MakeRect(root(), {0, 0}, {0, 0});
  bar->SetAnchors({0, 0}, {1, 0});
  bar->SetPivot({0.5f, 0});
  bar->SetOffsets({30, 0}, {-30, 80});
  EXPECT_NEAR(bar->rect().width, 1080 - 60, 1e-3f);
  bar->GetWorldCorners(c);
  EXPECT_NEAR(c[0].x, 15, 1e-3f);
  EXPECT_NEAR(c[2].x, 525, 1e-3f);
  EXPECT_NEAR(c[2].y, 40, 1e-3f);

  // The stretched bar follows a screen resize; its anchored position stays.
  world->screen() = {1080, 1920};
  Step();
  bar->GetWorldCorners(c);
  EXPECT_NEAR(c[2].x, 1050, 1e-3f);
  EXPECT_EQ(bar->anchoredPosition(), Vector2(0, 0));
}

TEST_F(RectLayoutTest, TransformPositionIsPivotInScreenPixelsAndCanBeTweened) {
  RectTransform* e = MakeRect(root(), {100, -50}, {10, 10});
  Step();
  EXPECT_NEAR(e->transform()->position().x, 540 + 100, 1e-3f);
  EXPECT_NEAR(e->transform()->position().y, 960 - 50, 1e-3f);
  // Moving the Transform (as a position tween does) becomes the anchored position.
  e->transform()->SetPosition({200, 300, 0});
  Step();
  EXPECT_NEAR(e->anchoredPosition().x, 200 - 540, 1e-3f);
  EXPECT_NEAR(e->anchoredPosition().y, 300 - 960, 1e-3f);
}

// The walk skips elements it finds as it left them; what changed since must still move.
TEST_F(RectLayoutTest, TheWalkRedoesWhatChangedSinceTheLastOne) {
  RectTransform* panel = MakeRect(root(), {0, 0}, {400, 200}, "Panel");
  RectTransform* badge = MakeRect(panel->transform(), {-10, -10}, {20, 20}, "Badge");
  badge->SetAnchors({1, 1}, {1, 1});
  Step();
  EXPECT_FLOAT_EQ(badge->transform()->localPosition().x, 200 - 10);
  // The parent grows by its own setter: the child keeps to the parent's corner.
  panel->SetSizeDelta({600, 300});
  Step();
  EXPECT_FLOAT_EQ(badge->transform()->localPosition().x, 300 - 10);
  EXPECT_FLOAT_EQ(badge->transform()->localPosition().y, 150 - 10);
  // Moved, then read back before the walk: the walk places it from the anchored position it
  // read, as it places a twin given that anchored position (0.1 does not survive the round trip).
  badge->transform()->SetLocalPosition({0.1f, 0.1f, 0});
  const Vector2 read = badge->anchoredPosition();
  RectTransform* twin = MakeRect(panel->transform(), {0, 0}, {20, 20}, "Twin");
  twin->SetAnchors({1, 1}, {1, 1});
  twin->SetAnchoredPosition(read);
  Step();
  EXPECT_EQ(badge->transform()->localPosition().x, twin->transform()->localPosition().x);
  EXPECT_EQ(badge->transform()->localPosition().y, twin->transform()->localPosition().y);
}

TEST_F(RectLayoutTest, ScaleAndRotationApplyAroundThePivot) {
  RectTransform* e = MakeRect(root(), {0, 0}, {100, 40});
  e->transform()->SetLocalScale({2, 2, 1});
  e->transform()->SetLocalEulerAngles({0, 0, 90});
  Vector3 c[4];
  e->GetWorldCorners(c);
  // 200 x 80 turned a quarter: 80 wide, 200 tall around the screen centre.
  float xs[4], ys[4];
  for (int i = 0; i < 4; ++i) xs[i] = c[i].x, ys[i] = c[i].y;
  EXPECT_NEAR(*std::max_element(xs, xs + 4) - *std::min_element(xs, xs + 4), 80, 1e-2f);
  EXPECT_NEAR(*std::max_element(ys, ys + 4) - *std::min_element(ys, ys + 4), 200, 1e-2f);
  EXPECT_TRUE(e->ContainsScreenPoint({540 + 35, 960 + 95}));
  EXPECT_FALSE(e->ContainsScreenPoint({540 + 95, 960 + 35}));
}

TEST_F(RectLayoutTest, SetNativeSizeUsesSpriteTexelsAndPixelsPerUnit) {
  Image* img = MakeImage(root(), {0, 0}, {10, 10});
  img->rectTransform()->SetAnchors({0, 0}, {1, 1});
  auto sprite = std::make_shared<Sprite>();
  sprite->rect = {0, 0, 64, 32};
  sprite->textureSize = {64, 32};
  sprite->pixelsPerUnit = 200;  // twice the canvas's reference: half size
  img->sprite = sprite;
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform()->anchorMax(), Vector2(0, 0));
  EXPECT_EQ(img->rectTransform()->rect().size(), Vector2(32, 16));
}

}  // namespace
}  // namespace hdtest
