// Canvases and world texts drawn by the RenderSystem into an offscreen GL context.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/lang/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "support/HiddenScreen.h"

using namespace engine;
namespace ui = engine::ui;

namespace hdtest {
namespace {

class UiRenderTest : public ::testing::Test {
 protected:
  // 1080 x 1920 divided by 4 on both axes, so the canvas scale is 0.25 however width and height
  // are weighted. At() has the 4 written in and must change along with these.
  static constexpr int W = 270, H = 480;  // a quarter of the reference resolution

  void SetUp() override {
    Log::SetEnabled(false);
    std::string err;
    gfx = hdtest::HiddenScreen(W, H, &err);
    ASSERT_TRUE(gfx) << hdtest::kNoHiddenScreen << err;
    world = std::make_unique<Engine>(3);
    world->screen() = {gfx->drawableWidth(), gfx->drawableHeight()};
    ASSERT_EQ(world->screen().width, W);
    renderer = &world->GetSystem<RenderSystem>();
    ASSERT_TRUE(renderer->available());
    auto* camGo = world->CreateGameObject("Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::Black();
    canvas = world->CreateGameObject("Canvas")->AddComponent<ui::Canvas>();
  }
  void TearDown() override {
    world.reset();
    gfx.reset();
  }

  ui::RectTransform* MakeRect(Vector2 pos, Vector2 size, Transform* parent = nullptr) {
    auto* rt = world->CreateGameObject("E", parent ? parent : canvas->transform())->AddComponent<ui::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  ui::Image* MakeImage(Vector2 pos, Vector2 size, Color c, Transform* parent = nullptr) {
    auto* img = MakeRect(pos, size, parent)->gameObject()->AddComponent<ui::Image>();
    img->color = c;
    return img;
  }
  // Image here is the engine's pixel image, not the ui::Image element. Row 0 is the bottom of the
  // screen.
  Image Frame() {
    world->Tick(1.0f / 60.0f);
    return renderer->ReadPixels();
  }
  // The pixel under a canvas point (canvas origin at the screen centre, 4 units per pixel).
  static Color At(const Image& img, Vector2 c) { return img.At(static_cast<int>(W / 2 + c.x / 4), static_cast<int>(H / 2 + c.y / 4)).ToColor(); }
  // Alpha is ignored. The default tolerance is about 15 steps of an 8-bit channel.
  static bool Near(const Color& a, const Color& b, float tol = 0.06f) {
    return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
  }
  // The upper bounds are excluded. The predicate is a plain function pointer, so a lambda passed
  // here cannot capture anything.
  static int CountIn(const Image& img, int x0, int y0, int x1, int y1, bool (*pred)(Color)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += pred(img.At(x, y).ToColor());
    return n;
  }

  std::unique_ptr<GraphicsContext> gfx;
  std::unique_ptr<Engine> world;
  RenderSystem* renderer = nullptr;
  ui::Canvas* canvas = nullptr;
};

TEST_F(UiRenderTest, ImagesFillsSpritesAndTextLandOnTheExpectedPixels) {
  MakeImage({-300, 600}, {300, 300}, Color::Red());
  ui::Image* green = MakeImage({300, 600}, {300, 300}, Color::Green());
  ui::Image* pie = MakeImage({-250, -500}, {400, 400}, Color::Blue());
  pie->type = ui::Image::Type::Filled;
  pie->fillOrigin = 2;  // top, clockwise: a quarter covers the upper-right
  pie->SetFillAmount(0.25f);
  // 256 units are 64 pixels, so the 64-texel disc below is drawn at one texel per pixel.
  ui::Image* coin = MakeImage({250, -500}, {256, 256}, Color::White());
  // A golden disc with a darker rim on a clear square, sampled from its texture.
  ui::Pixmap disc(64, 64);
  disc.FillCircle({32, 32}, 30, Color::Bytes(196, 120, 18));
  // The smaller disc covers the middle of the larger one and leaves a ring from radius 26 to 30.
  disc.FillCircle({32, 32}, 26, Color::Bytes(255, 196, 40));
  coin->sprite = ui::SpriteFactory::FromPixmap(disc, "disc");
  auto* text = MakeRect({0, 100}, {1000, 300})->gameObject()->AddComponent<ui::Text>();
  text->SetText("HORDE");
  text->fontSize = 200;
  text->alignment = TextAnchor::MiddleCenter;
  Image img = Frame();

  EXPECT_TRUE(Near(At(img, {-300, 600}), Color::Red()));
  EXPECT_TRUE(Near(At(img, {300, 600}), Color::Green()));
  EXPECT_TRUE(Near(At(img, {0, 600}), Color::Black()));
  // The three pie samples lie 100 units from its centre both ways: upper right is filled, upper
  // left and lower right are empty.
  EXPECT_TRUE(Near(At(img, {-150, -400}), Color::Blue()));
  EXPECT_TRUE(Near(At(img, {-350, -400}), Color::Black()));
  EXPECT_TRUE(Near(At(img, {-150, -600}), Color::Black()));
  // 112 units are 28 texels from the centre, the middle of the ring.
  Color rim = At(img, {250, -500 + 112});  // the coin's golden rim, sampled from its texture
  EXPECT_GT(rim.r, 0.6f);
  EXPECT_LT(rim.b, 0.2f);
  EXPECT_TRUE(Near(At(img, {250 + 127, -500 + 127}), Color::Black()));  // transparent corner
  // Text: white pixels on the label's rows, none above or below it.
  auto white = [](Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
  // The label's centre is 100 units up, which is row 265, so this band covers 15 rows either side
  // of it.
  EXPECT_GT(CountIn(img, 0, H / 2 + 10, W, H / 2 + 40, white), 40);
  // Rows 320 to 370 lie above the label's box, which ends near row 302. The coloured squares reach
  // into them but are not white.
  EXPECT_EQ(CountIn(img, 0, H / 2 + 80, W, H / 2 + 130, white), 0);

  // A canvas group's alpha halves the green square over black; drawing stays batched.
  green->gameObject()->AddComponent<ui::CanvasGroup>()->alpha = 0.5f;
  img = Frame();
  EXPECT_TRUE(Near(At(img, {300, 600}), Color(0, 0.5f, 0, 1), 0.03f));
  // Five graphics are on the canvas, so this allows no more than one call for each.
  EXPECT_LE(renderer->stats().drawCalls, 5);
}

TEST_F(UiRenderTest, MaskClipsAndSlicedPanelsKeepTheirCorners) {
  ui::RectTransform* view = MakeRect({0, 0}, {400, 400});
  view->gameObject()->AddComponent<ui::RectMask2D>();
  MakeImage({300, 0}, {400, 400}, Color::Red(), view->transform());  // half outside the mask
  ui::Image* panel = MakeImage({0, -600}, {800, 200}, Color::White());
  // The first two colours are equal, so the body is flat and the sample at its centre does not
  // depend on a gradient.
  panel->sprite = ui::SpriteFactory::PanelSprite(64, 64, 20, Color::Bytes(0, 200, 0), Color::Bytes(0, 200, 0), Color::Bytes(0, 0, 200));
  panel->type = ui::Image::Type::Sliced;
  auto tex = std::make_shared<Texture>(2, 1);
  tex->SetPixel(0, 0, Color::Yellow());
  tex->SetPixel(1, 0, Color::Blue());
  tex->filterMode = FilterMode::Point;
  auto* raw = MakeRect({0, 700}, {10, 10})->gameObject()->AddComponent<ui::RawImage>();
  raw->texture = tex;
  raw->SetNativeSize();
  EXPECT_EQ(raw->rectTransform()->rect().size(), Vector2(2, 1));
  // At its native 2 x 1 units the image would be smaller than a pixel. Stretched, each texel is
  // 200 units wide and is sampled at its middle.
  raw->rectTransform()->SetSizeDelta({400, 100});
  Image img = Frame();
  // The image spans x 100 to 500 and the mask ends at 200, so 150 shows and 250 does not.
  EXPECT_TRUE(Near(At(img, {150, 0}), Color::Red()));
  EXPECT_TRUE(Near(At(img, {250, 0}), Color::Black()));  // clipped away
  EXPECT_TRUE(Near(At(img, {0, -600}), Color::Bytes(0, 200, 0)));
  // The panel's top edge is 100 units above its centre, so this is the last pixel row inside it.
  // The wider tolerance allows for blending at the edge.
  EXPECT_TRUE(Near(At(img, {0, -600 + 96}), Color::Bytes(0, 0, 200), 0.15f));  // rim, unstretched
  EXPECT_TRUE(Near(At(img, {-398, -600 + 98}), Color::Black()));              // rounded corner cut
  EXPECT_TRUE(Near(At(img, {-100, 700}), Color::Yellow()));
  EXPECT_TRUE(Near(At(img, {100, 700}), Color::Blue()));
}

TEST_F(UiRenderTest, WorldTextIsDrawnInTheSceneWithItsOutline) {
  auto* go = world->CreateGameObject("GateLabel");
  // The camera stays at the origin and looks along positive z, so z = 5 is in front of it and z =
  // -5 behind.
  go->transform()->SetPosition({0, 0, 5});
  auto* label = go->AddComponent<WorldText>();
  label->SetText("+10");
  label->size = 1.5f;
  label->color = Color::Red();
  label->outlineColor = Color::White();
  label->outlineWidth = 0.06f;
  auto* hidden = world->CreateGameObject("Behind")->AddComponent<WorldText>();
  hidden->SetText("X");
  hidden->transform()->SetPosition({0, 0, -5});  // behind the camera
  Image img = Frame();
  // The low green limit keeps the white outline out of the red count.
  auto red = [](Color c) { return c.r > 0.8f && c.g < 0.25f; };
  auto white = [](Color c) { return c.r > 0.8f && c.g > 0.8f; };
  int centreRed = CountIn(img, W / 2 - 60, H / 2 - 30, W / 2 + 60, H / 2 + 30, red);
  EXPECT_GT(centreRed, 100);
  EXPECT_GT(CountIn(img, W / 2 - 60, H / 2 - 30, W / 2 + 60, H / 2 + 30, white), 20);
  // The label sits around the screen centre, so no red may appear more than 60 rows below it.
  EXPECT_EQ(CountIn(img, 0, 0, W, H / 2 - 60, red), 0);
  // A text out of view costs no draw: only the label in front is drawn.
  int calls = world->GetSystem<engine::RenderSystem>().stats().drawCalls;
  hidden->SetEnabled(false);
  Frame();
  // The count from the frame with the hidden text enabled equals the one with it disabled, so
  // being enabled cost no call. The first count is saved beforehand because stats follow the
  // latest frame.
  EXPECT_EQ(world->GetSystem<engine::RenderSystem>().stats().drawCalls, calls) << "the text behind the camera was never drawn";
  hidden->SetEnabled(true);
  // Disabled texts are not drawn.
  label->SetEnabled(false);
  img = Frame();
  EXPECT_EQ(CountIn(img, 0, 0, W, H, red), 0);
}

// Texts that look alike and follow each other back to front are one draw, each still in its
// place; a text that looks different is a draw of its own.
TEST_F(UiRenderTest, WorldTextsInARowShareADrawAndEachLandsInItsPlace) {
  Frame();
  const int empty = renderer->stats().drawCalls;
  auto label = [&](float x, float z) {
    auto* t = world->CreateGameObject("Label")->AddComponent<WorldText>();
    t->transform()->SetPosition({x, 0, z});
    t->SetText("8");
    t->size = 1.0f;
    t->color = Color::Red();
    return t;
  };
  label(-1.6f, 8.0f);
  label(0.0f, 8.1f);
  label(1.6f, 8.2f);
  Image img = Frame();
  EXPECT_EQ(renderer->stats().drawCalls - empty, 1);
  auto red = [](Color c) { return c.r > 0.8f && c.g < 0.25f; };
  EXPECT_GT(CountIn(img, 15, H / 2 - 30, 90, H / 2 + 30, red), 20) << "the left text";
  EXPECT_GT(CountIn(img, 105, H / 2 - 30, 165, H / 2 + 30, red), 20) << "the middle text";
  EXPECT_GT(CountIn(img, 180, H / 2 - 30, 255, H / 2 + 30, red), 20) << "the right text";
  EXPECT_EQ(CountIn(img, 0, 0, W, H / 2 - 60, red), 0);
  WorldText* outlined = label(0.0f, 4.0f);  // nearest: drawn last
  outlined->outlineWidth = 0.06f;
  outlined->outlineColor = Color::White();
  Frame();
  EXPECT_EQ(renderer->stats().drawCalls - empty, 2);
}

// Glyphs are baked when drawing starts and when the language changes, not when a text first
// shows them: a counter's new number or a label in the new language adds nothing to the atlas.
TEST_F(UiRenderTest, GlyphsAreBakedBeforeATextFirstShowsThem) {
  auto& strings = world->GetSystem<Strings>();
  auto table = [](const char* code, const char* text) {
    return *StringTable::Parse(std::string(R"({"code": ")") + code + R"(", "name": "X", "texts": {"a": ")" + text + R"("}})", "test");
  };
  strings.Add(table("en", "PLAY"));
  strings.Add(table("fr", "\u00c9T\u00c9 \u00e0 \u00e7a"));
  ASSERT_TRUE(strings.SetLanguage("en"));
  Frame();
  auto& fonts = world->GetSystem<FontLibrary>();
  const std::shared_ptr<Font> regular = fonts.Get(FontLibrary::kDefault), bold = fonts.Get(FontLibrary::kBold);
  ASSERT_TRUE(regular && bold);
  const uint32_t regularVersion = regular->atlasVersion(), boldVersion = bold->atlasVersion();
  EXPECT_GT(boldVersion, 0u) << "baked with nothing on screen";

  auto* counter = world->CreateGameObject("Counter")->AddComponent<WorldText>();
  counter->transform()->SetPosition({0, 0, 6});
  counter->SetText("+1234567890 x%");
  auto* label = MakeRect({0, 0}, {600, 100})->gameObject()->AddComponent<ui::Text>();
  label->SetText("Score: 42!");
  label->color = Color::White();
  label->fontSize = 40;
  Image img = Frame();
  EXPECT_GT(CountIn(img, 0, 0, W, H, [](Color c) { return c.r > 0.8f && c.g > 0.8f; }), 50) << "both texts are drawn";
  EXPECT_EQ(bold->atlasVersion(), boldVersion) << "the world text's glyphs were baked";
  EXPECT_EQ(regular->atlasVersion(), regularVersion) << "the label's glyphs were baked";

  // A label out of view with a sign of its own is baked before it comes into view.
  auto* gate = world->CreateGameObject("Gate")->AddComponent<WorldText>();
  gate->transform()->SetPosition({0, 0, -6});  // behind the camera
  gate->SetText("\u00f73");
  Frame();
  const uint32_t withSign = bold->atlasVersion();
  EXPECT_GT(withSign, boldVersion) << "baked while out of view";
  gate->transform()->SetPosition({0, 2, 6});
  img = Frame();
  EXPECT_EQ(bold->atlasVersion(), withSign) << "nothing baked as it comes into view";
  gate->SetEnabled(false);

  ASSERT_TRUE(strings.SetLanguage("fr"));
  Frame();
  EXPECT_GT(bold->atlasVersion(), withSign) << "the new language's letters are baked";
  const uint32_t french = bold->atlasVersion();
  counter->SetText("\u00c9T\u00c9 \u00e0 \u00e7a");
  Frame();
  EXPECT_EQ(bold->atlasVersion(), french);
}

}  // namespace
}  // namespace hdtest
