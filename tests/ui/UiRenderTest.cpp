// Draws canvases into an offscreen GL context and reads the pixels back.
#include <SDL.h>
#include <epoxy/gl.h>

#include "UiFixture.h"
#include "engine/text/WorldText.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using namespace engine::ui;

namespace hdtest {
namespace {

class UiRenderTest : public UiFixture {
 protected:
  static constexpr int W = 270, H = 480;

  void SetUp() override {
    UiFixture::SetUp();
    world->screen() = {W, H};
    // One context for the whole program: unloading the GL driver between tests would hide
    // its allocations from the leak suppressions.
    static SDL_GLContext gl = [] {
      if (SDL_Init(SDL_INIT_VIDEO) != 0) return SDL_GLContext{};
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
      SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
      SDL_Window* window = SDL_CreateWindow("ui", 0, 0, W, H, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
      return window ? SDL_GL_CreateContext(window) : SDL_GLContext{};
    }();
    ASSERT_NE(gl, nullptr) << SDL_GetError();
    renderer = std::make_unique<UiRenderer>(true);
    glViewport(0, 0, W, H);
  }
  void TearDown() override {
    renderer.reset();
    UiFixture::TearDown();
  }
  void DrawFrame() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    UiBatcher b;
    b.Build(ui().BuildDrawList());
    renderer->DrawScreen(b, W, H);
    glFinish();
  }
  Color Pixel(int x, int y) {
    uint8_t p[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return Color::Bytes(p[0], p[1], p[2], p[3]);
  }
  // Canvas units -> pixels of this 270 x 480 screen (scale 0.25).
  Vector2 Px(Vector2 c) { return ScreenOf(c); }

  std::unique_ptr<UiRenderer> renderer;
};

bool Near(const Color& a, const Color& b, float tol = 0.05f) {
  return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
}

TEST_F(UiRenderTest, ImagesFillsAndTextLandOnTheExpectedPixels) {
  Image* red = MakeImage(root(), {-300, 500}, {300, 300});
  red->color = Color::Red();
  Image* green = MakeImage(root(), {300, 500}, {300, 300});
  green->color = Color::Green();
  Image* ring = MakeImage(root(), {0, -400}, {400, 400});
  ring->color = Color::Blue();
  ring->type = Image::Type::Filled;
  ring->fillOrigin = 2;  // top, clockwise: a quarter covers the upper-right
  ring->SetFillAmount(0.25f);
  auto* text = MakeRect(root(), {0, 0}, {1000, 300})->gameObject()->AddComponent<Text>();
  text->SetText("HORDE");
  text->fontSize = 200;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Color::White();
  Step();
  DrawFrame();

  auto at = [&](Vector2 c) { Vector2 p = Px(c); return Pixel(static_cast<int>(p.x), static_cast<int>(p.y)); };
  EXPECT_TRUE(Near(at({-300, 500}), Color::Red()));
  EXPECT_TRUE(Near(at({300, 500}), Color::Green()));
  EXPECT_TRUE(Near(at({0, 500}), Color::Black()));
  EXPECT_TRUE(Near(at({100, -300}), Color::Blue()));
  EXPECT_TRUE(Near(at({-100, -300}), Color::Black()));
  EXPECT_TRUE(Near(at({100, -500}), Color::Black()));

  // Text: some white pixels across the label's row, none above it.
  auto whiteIn = [&](float y) {
    int n = 0;
    for (float x = -480; x <= 480; x += 4) n += at({x, y}).r > 0.8f;
    return n;
  };
  EXPECT_GT(whiteIn(0), 10);
  EXPECT_EQ(whiteIn(200), 0);

  // A canvas group's alpha halves the green square over black.
  auto* group = green->gameObject()->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  DrawFrame();
  EXPECT_TRUE(Near(at({300, 500}), Color(0, 0.5f, 0, 1), 0.03f));
}

TEST_F(UiRenderTest, OutlinedTextDrawsTheOutlineColourAroundGlyphs) {
  auto* text = MakeRect(root(), {0, 0}, {1000, 400})->gameObject()->AddComponent<Text>();
  text->SetText("I");
  text->fontSize = 320;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Color::White();
  text->outlineColor = Color::Red();
  text->outlineWidth = 16;
  Step();
  DrawFrame();
  int red = 0, white = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      Color c = Pixel(x, y);
      red += c.r > 0.8f && c.g < 0.2f;
      white += c.r > 0.8f && c.g > 0.8f;
    }
  EXPECT_GT(white, 50);
  EXPECT_GT(red, 20);
}

}  // namespace
}  // namespace hdtest
