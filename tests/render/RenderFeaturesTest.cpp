/*
 * Renders small scenes and judges them mainly by the pixels read back. A test builds its scene
 * with the fixture's MakeCamera, MakeBox and Unlit, then calls Frame(), which ticks the world by
 * 1/60 s and returns the image. Every Frame() call is a real tick, so changes must be made before
 * the capture that should show them, and tests that count frames depend on how often it is called.
 * Renderer stats cover what pixels cannot show, such as draw calls and sky probes.
 */
#include "RenderFixture.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"

namespace hdtest {
namespace {

using engine::Color;
using engine::Vector3;

// The image centre, (80, 60), is where a point straight ahead of the camera lands.
constexpr int kCx = RenderFixture::kWidth / 2, kCy = RenderFixture::kHeight / 2;

TEST_F(RenderFixture, PropertyBlockTintsOneRendererAndLeavesTheSharedMaterial) {
  MakeCamera();
  auto mat = Unlit(Color::Green());
  auto* left = MakeBox({-1.5f, 0, 5}, mat);
  MakeBox({1.5f, 0, 5}, mat);
  engine::MaterialPropertyBlock block;
  block.SetColor("_Color", Color::Grey());
  left->SetPropertyBlock(block);
  engine::Image img = Frame();
  // With a view reaching 30 degrees up, the focal length is about 104 pixels. The right box's
  // front face spans x 1 to 2 at depth 4.5, so 23 to 46 pixels from the centre; 40 falls inside
  // it, and the left box mirrors this.
  EXPECT_TRUE(PixelNear(img, kCx - 40, kCy, 128, 128, 128));
  EXPECT_TRUE(PixelNear(img, kCx + 40, kCy, 0, 255, 0));
  EXPECT_EQ(mat->color(), Color::Green());
}

TEST_F(RenderFixture, TextureOffsetAndScaleChooseTheTexels) {
  MakeCamera();
  auto tex = std::make_shared<engine::Texture>(2, 1);
  // Point filtering keeps each texel's exact colour; blending between the two would spoil the
  // comparisons near the middle of the quad.
  tex->filterMode = engine::FilterMode::Point;
  tex->SetPixel(0, 0, Color::Red());
  tex->SetPixel(1, 0, Color::Green());
  auto mat = Unlit(Color::White());
  mat->SetMainTexture(tex);
  auto* quad = MakeBox({0, 0, 3}, mat);
  quad->mesh = world->GetSystem<engine::RenderWorld>().Primitive(engine::PrimitiveType::Quad);
  EXPECT_TRUE(PixelNear(Frame(), kCx - 5, kCy, 255, 0, 0));
  // The lookup becomes u * 0.5 + 0.5, so a point left of the middle, say u = 0.4, moves to 0.7 and
  // lands in the right texel.
  mat->SetMainTextureScale({0.5f, 1});
  mat->SetMainTextureOffset({0.5f, 0});  // the right half only
  EXPECT_TRUE(PixelNear(Frame(), kCx - 5, kCy, 0, 255, 0));
  tex->SetPixel(1, 0, Color::Blue());
  tex->Apply();
  EXPECT_TRUE(PixelNear(Frame(), kCx - 5, kCy, 0, 0, 255)) << "CPU edits reach the GPU after Apply";
}

TEST_F(RenderFixture, LitFacesTowardTheLightAreBrighterThanAmbient) {
  MakeCamera({0, 0, 0, 1});
  // Ambient 0.2 gives 0.2 * 255 = 51, the value expected once the sun shines from behind.
  world->GetSystem<engine::RenderWorld>().settings.ambientLight = {0.2f, 0.2f, 0.2f, 1};
  auto* sun = world->CreateGameObject("Sun")->AddComponent<engine::Light>();
  sun->transform()->SetEulerAngles({0, 0, 0});  // shining along +z, onto the faces that look at the camera
  auto mat = std::make_shared<engine::Material>(engine::ShaderKind::Lit, Color::White());
  MakeBox({0, 0, 4}, mat);
  EXPECT_TRUE(PixelNear(Frame(), kCx, kCy, 255, 255, 255, 3));
  sun->transform()->SetEulerAngles({0, 180, 0});  // from behind: only ambient
  EXPECT_TRUE(PixelNear(Frame(), kCx, kCy, 51, 51, 51, 3));
}

TEST_F(RenderFixture, TransparentBlendsOverWhatIsBehind) {
  MakeCamera({0, 0, 0, 1});
  MakeBox({0, 0, 6}, Unlit(Color::Red()), 3);
  auto glass = Unlit({1, 1, 1, 0.5f});
  glass->blend = engine::BlendMode::Transparent;
  MakeBox({0, 0, 3}, glass, 0.5f);
  engine::Image img = Frame();
  // Half white over red: red stays at 255, while green and blue become 0.5 * 255, about 128.
  EXPECT_TRUE(PixelNear(img, kCx, kCy, 255, 128, 128, 4));
  // The glass reaches only about 9 pixels from the centre and the red box about 35, so 30 pixels
  // out shows red alone.
  EXPECT_TRUE(PixelNear(img, kCx + 30, kCy, 255, 0, 0));
}

TEST_F(RenderFixture, BlobShadowDarkensTheGroundOnlyWhileCasting) {
  auto* cam = MakeCamera();
  cam->transform()->SetPosition({0, 3, -3});
  cam->transform()->SetEulerAngles({45, 0, 0});
  auto ground = Unlit(Color::White());
  // The slab is 0.1 thick and centred at -0.05, which puts its top at y = 0, where the 0.4 box
  // centred at 0.2 stands.
  auto* floor = MakeBox({0, -0.05f, 0}, ground);
  floor->transform()->SetLocalScale({10, 0.1f, 10});
  auto* caster = MakeBox({0, 0, 0}, Unlit(Color::Red()), 0.4f);
  caster->transform()->SetPosition({0, 0.2f, 0});
  // MakeBox switches shadows off, so the caster has to turn them on itself.
  caster->castShadows = true;
  // The box's near face is at z = -0.2, so this point is bare ground 0.04 in front of it. The same
  // pixel is read in both frames, so only the shadow can change it.
  const Vector3 s = cam->WorldToScreenPoint({0, 0, -0.24f});  // just in front of the box, inside the blob
  engine::Image with = Frame();
  caster->castShadows = false;
  engine::Image without = Frame();
  const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
  EXPECT_TRUE(PixelNear(without, x, y, 255, 255, 255));
  EXPECT_LT(with.At(x, y).r, 235);
  EXPECT_EQ(with.At(x, y).r, with.At(x, y).b) << "a shadow darkens, it does not tint";
}

TEST_F(RenderFixture, ParticlesAreDrawnAsCameraFacingDots) {
  MakeCamera({0, 0, 0, 1});
  auto* go = world->CreateGameObject("Fx");
  // The system plays on activation, so the object stays inactive until the burst at time 0 and the
  // other settings are in place.
  go->SetActive(false);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->transform()->SetPosition({0, 0, 5});
  // With no speed and no shape radius, all five particles stay at one point, in the centre of the
  // image.
  ps->startSpeed = 0;
  ps->startLifetime = 10;
  ps->startSize = 2;
  ps->shapeRadius = 0;
  ps->rateOverTime = 0;
  ps->startColor = Color::Yellow();
  ps->blend = engine::BlendMode::Additive;
  ps->colorEnd = Color::White();
  ps->bursts = {{0, 5, 1, 0}};
  go->SetActive(true);
  engine::Image img = Frame();
  EXPECT_EQ(renderer->stats().particles, 5);
  // Five particles in a single draw call: they are drawn as one batch.
  EXPECT_EQ(renderer->stats().drawCalls, 1);
  EXPECT_GT(img.At(kCx, kCy).r, 200);
  // Yellow has no blue to add to the black background, so blue stays low however many dots
  // overlap.
  EXPECT_LT(img.At(kCx, kCy).b, 60);
  EXPECT_TRUE(PixelNear(img, 3, 3, 0, 0, 0));
}

TEST_F(RenderFixture, SkyGradientAndRotation) {
  auto* cam = MakeCamera();
  cam->clearFlags = engine::CameraClearFlags::Skybox;
  auto sky = engine::Material::Sky(Color::Blue(), Color::White(), Color::Red());
  world->GetSystem<engine::RenderWorld>().settings.skybox = sky;
  cam->transform()->SetEulerAngles({-60, 0, 0});  // looking up
  EXPECT_GT(Frame().At(kCx, kCy).b, 200);
  // The white horizon would pass the blue check as well; low red is what proves the top colour is
  // seen.
  EXPECT_LT(Frame().At(kCx, kCy).r, 120);
  cam->transform()->SetEulerAngles({60, 0, 0});  // looking down
  EXPECT_GT(Frame().At(kCx, kCy).r, 200);

  // A panorama half red, half green: rotating the sky by 180 degrees swaps what is ahead.
  auto pano = std::make_shared<engine::Texture>(2, 1);
  pano->SetPixel(0, 0, Color::Red());
  pano->SetPixel(1, 0, Color::Green());
  pano->filterMode = engine::FilterMode::Point;
  pano->wrapMode = engine::WrapMode::Repeat;
  sky->SetMainTexture(pano);
  // White replaces the blue and red set above, so that they cannot colour the panorama.
  sky->SetColor("_TopColor", Color::White());
  sky->SetColor("_BottomColor", Color::White());
  cam->transform()->SetEulerAngles({0, 45, 0});
  engine::Rgba8 before = Frame().At(kCx, kCy);
  sky->SetFloat("_Rotation", 180);
  engine::Rgba8 after = Frame().At(kCx, kCy);
  // Each texel spans 180 degrees, so a half turn must switch halves. The test does not fix which
  // half comes first, only that red and green both flip.
  EXPECT_NE(before.r > 128, after.r > 128);
  EXPECT_NE(before.g > 128, after.g > 128);
}

// A sky the scene covers is only tested while the view stays; a turn shows it that very frame,
// and a wall taken away under a still view gives it back a few frames later.
TEST_F(RenderFixture, HiddenSkyIsTestedAndComesBack) {
  auto* cam = MakeCamera();
  cam->clearFlags = engine::CameraClearFlags::Skybox;
  world->GetSystem<engine::RenderWorld>().settings.skybox = engine::Material::Sky(Color::Blue(), Color::White(), Color::Red());
  // The wall's front face is at z = 2 and reaches 10 units to each side, so it fills the whole
  // view.
  auto* wall = MakeBox({0, 0, 12}, Unlit(Color::Green()), 20);
  // Renders up to six frames and returns the number of the first that passes, counted from 1, or 0
  // if none does. A result above 0 thus means "within six frames", and above 1 also "not on the
  // first".
  auto framesUntil = [&](auto ok) {
    for (int i = 1; i <= 6; ++i) {
      engine::Image img = Frame();
      if (ok(img)) return i;
    }
    return 0;
  };
  EXPECT_GT(framesUntil([&](const engine::Image&) { return renderer->stats().skyProbes == 1; }), 1);
  EXPECT_TRUE(PixelNear(Frame(), kCx, kCy, 0, 255, 0));

  // Behind and up: the top colour, not the plain horizon colour kept under a hidden sky.
  cam->transform()->SetEulerAngles({-60, 180, 0});
  // Checked on the first frame after the turn, without framesUntil, because the sky may not arrive
  // late here.
  engine::Image turned = Frame();
  EXPECT_EQ(renderer->stats().skyProbes, 0);
  EXPECT_GT(turned.At(kCx, kCy).b, 200);
  EXPECT_LT(turned.At(kCx, kCy).r, 120);

  cam->transform()->SetEulerAngles({0, 0, 0});
  // The sky must be back to being probed before the wall goes; otherwise the last part would not
  // test a hidden sky.
  EXPECT_GT(framesUntil([&](const engine::Image&) { return renderer->stats().skyProbes == 1; }), 0);
  wall->gameObject()->SetActive(false);
  // The top row looks 30 degrees up: mostly the top colour.
  EXPECT_GT(framesUntil([&](const engine::Image& img) { return img.At(kCx, kHeight - 2).r < 150 && img.At(kCx, kHeight - 2).b > 200; }), 0);
  EXPECT_EQ(renderer->stats().skyProbes, 0);
}

TEST_F(RenderFixture, PassesRunAfterTheSceneInOrderWithCameraAndViewport) {
  auto* cam = MakeCamera({0, 0, 1, 1});
  MakeBox({0, 0, 5}, Unlit(Color::Red()));
  std::vector<std::string> calls;
  engine::Rgba8 seen{};
  // Registered first but with the higher number, so the expected order can come only from sorting
  // by number, not from registration.
  renderer->AddPass("second", 20, [&](const engine::RenderContext& ctx) {
    calls.push_back("second");
    (void)ctx;
  });
  const uint64_t first = renderer->AddPass("first", 10, [&](const engine::RenderContext& ctx) {
    calls.push_back("first");
    EXPECT_EQ(ctx.camera, cam);
    EXPECT_EQ(ctx.viewportWidth, kWidth);
    EXPECT_EQ(ctx.viewportHeight, kHeight);
    EXPECT_EQ(ctx.viewProjection, cam->viewProjectionMatrix());
    // Read while the pass runs. The background is blue, so red here can come only from the box
    // already drawn.
    glReadPixels(kCx, kCy, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &seen);
    // Draw over the scene: the screenshot must include what passes draw.
    glEnable(GL_SCISSOR_TEST);
    // The scissor confines the clear to a 10 by 10 corner, so (5, 5) turns green and the rest of
    // the scene is kept.
    glScissor(0, 0, 10, 10);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    ctx.renderer.CountDrawCall();
  });
  engine::Image img = Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(seen.r, 255) << "the scene was drawn before the pass";
  EXPECT_TRUE(PixelNear(img, 5, 5, 0, 255, 0));
  // One call for the box and one that the first pass reported itself through CountDrawCall.
  EXPECT_EQ(renderer->stats().drawCalls, 2);
  renderer->RemovePass(first);
  calls.clear();
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

}  // namespace
}  // namespace hdtest
