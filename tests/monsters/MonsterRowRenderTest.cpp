// The 23 models side by side, rendered offscreen. With HD_SCREENSHOT_DIR set the frame is also
// written there as monsters.png (docs/screenshots holds the committed one).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "game/crowd/MonsterManager.h"
#include "game/crowd/MonsterModels.h"
#include "support/HiddenScreen.h"

namespace hdtest {
namespace {

using engine::Vector3;

TEST(MonsterRowRender, AllModelsShowAndGrowFromLeftToRight) {
  constexpr int kW = 2400, kH = 330;
  engine::Log::SetEnabled(false);
  std::string err;
  // A failure to open the offscreen screen fails the test here, with the reason left in err.
  auto gfx = hdtest::HiddenScreen(kW, kH, &err);
  ASSERT_TRUE(gfx) << hdtest::kNoHiddenScreen << err;
  auto world = std::make_unique<engine::Engine>(3);
  world->screen().width = gfx->drawableWidth();
  world->screen().height = gfx->drawableHeight();
  auto& renderer = world->GetSystem<engine::RenderSystem>();
  ASSERT_TRUE(renderer.available());
  MonsterModels::Register(*world);

  const engine::Color background{0.62f, 0.80f, 0.95f, 1};
  std::vector<float> centres;
  float x = 0;
  for (int k = 0; k < MonsterModels::kCount; ++k) {
    const float w = 1.05f * MonsterModels::ModelScale(k);
    // Steps half a slot before a model and half a slot after it, with a small gap between
    // neighbours. For slots 0.1 and 0.2 wide the first centre is 0 and its right edge 0.05; the
    // second centre is 0.05 + 0.1 + 0.012 = 0.162.
    if (k > 0) x += 0.5f * w + 0.012f;
    engine::GameObject* go = world->Instantiate(*world->resources().Load(MonsterModels::MonsterPath(k)));
    go->transform()->SetPosition({x, 0, 0});
    go->transform()->SetEulerAngles({0, 195, 0});  // facing the (distant) camera, a little turned
    go->GetComponent<MonsterManager>()->TurnOnItemSkin(k % MonsterModels::kHeldItems, false);
    centres.push_back(x);
    x += 0.5f * w;
  }
  // By now x is the right edge of the last slot, so this is halfway between the first centre and
  // that edge.
  const float mid = x / 2;
  engine::GameObject* ground = world->CreateGameObject("Ground");
  ground->transform()->SetLocalScale({1, 1, 0.016f});
  ground->transform()->SetPosition({mid, 0, -0.02f});
  auto* g = ground->AddComponent<engine::MeshRenderer>();
  g->mesh = world->GetSystem<engine::RenderWorld>().Primitive(engine::PrimitiveType::Plane);
  g->SetSharedMaterial(std::make_shared<engine::Material>(engine::ShaderKind::Lit, engine::Color::Bytes(120, 130, 140)));
  g->castShadows = false;
  engine::GameObject* sun = world->CreateGameObject("Sun");
  sun->AddComponent<engine::Light>();
  sun->transform()->SetEulerAngles({50, -30, 0});
  engine::GameObject* camGo = world->CreateGameObject("Camera");
  camGo->SetTag("MainCamera");
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->clearFlags = engine::CameraClearFlags::SolidColor;
  cam->backgroundColor = background;
  // Taken as the vertical angle, 5.4 degrees from about 3 units away shows 2 x 3 x tan(2.7
  // degrees), about 0.28 units in height, and about 2.06 in width at 2400 by 330.
  cam->fieldOfView = 5.4f;
  cam->nearClipPlane = 0.5f;
  cam->farClipPlane = 20.0f;
  camGo->transform()->SetPosition({mid, 0.3f, -3.0f});  // far away: little perspective along the row
  camGo->transform()->LookAt({mid, 0.055f, 0});

  for (int f = 0; f < 20; ++f) world->Tick(1.0f / 60.0f);
  engine::Image img = renderer.ReadPixels();
  ASSERT_EQ(img.width(), kW);

  if (const char* dir = std::getenv("HD_SCREENSHOT_DIR")) {
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(img.SavePng(std::filesystem::path(dir) / "monsters.png", &err)) << err;
  }

  // The height of each model's silhouette on its centre column.
  auto isBackground = [&](engine::Rgba8 p) {
    engine::Rgba8 b = engine::Rgba8::From(background);
    // A pixel counts as a model when at least one channel is 10 or more away from the background.
    // The background is about (158, 204, 242), so (165, 200, 240) still passes for it.
    return std::abs(p.r - b.r) < 10 && std::abs(p.g - b.g) < 10 && std::abs(p.b - b.b) < 10;
  };
  // Rows above the ground's far edge: only a model can colour them.
  std::vector<int> heights;
  for (float cx : centres) {
    Vector3 s = cam->WorldToScreenPoint({cx, 0.03f, 0});
    int px = static_cast<int>(s.x);
    // The column is used to index the image below, so it has to lie inside it.
    ASSERT_GT(px, 0);
    ASSERT_LT(px, kW);
    const int groundTop = static_cast<int>(cam->WorldToScreenPoint({cx, 0, 0.06f}).y) + 2;
    int top = 0;
    // Rows count upwards here and the last coloured one wins, so gaps in the silhouette do no
    // harm. With groundTop 40 and the highest coloured row 95 the height is 55.
    for (int y = groundTop; y < kH; ++y)
      if (!isBackground(img.At(px, y))) top = y - groundTop;
    heights.push_back(top);
  }
  for (size_t k = 0; k < heights.size(); ++k) EXPECT_GT(heights[k], 5) << "model " << k << " is not on screen";
  // Only the two ends of the row are compared, with a margin of 25 pixels; neighbours may come out
  // equally tall.
  EXPECT_GT(heights.back(), heights.front() + 25);
}

}  // namespace
}  // namespace hdtest
