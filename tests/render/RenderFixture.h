#pragma once
// A fresh engine with a real GL context (the offscreen video driver under ctest) and the
// RenderSystem. Failing to get a context fails the test: rendering is what is under test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "support/HiddenScreen.h"

namespace hdtest {

class RenderFixture : public ::testing::Test {
 public:
  // Public so that constants outside the fixture, such as sample coordinates, can be computed from
  // them.
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;

 protected:
  void SetUp() override {
    engine::Log::SetEnabled(false);
    std::string err;
    gfx = hdtest::HiddenScreen(kWidth, kHeight, &err);
    ASSERT_TRUE(gfx) << hdtest::kNoHiddenScreen << err;
    world = std::make_unique<engine::Engine>(7);
    world->screen().width = gfx->drawableWidth();
    world->screen().height = gfx->drawableHeight();
    renderer = &world->GetSystem<engine::RenderSystem>();
    ASSERT_TRUE(renderer->available()) << "renderer failed to start";
  }
  void TearDown() override {
    world.reset();
    gfx.reset();
  }

  // A camera at the origin looking along +z, clearing to `background`.
  engine::Camera* MakeCamera(engine::Color background = {0, 0, 1, 1}) {
    auto* go = world->CreateGameObject("Camera");
    go->SetTag("MainCamera");
    auto* cam = go->AddComponent<engine::Camera>();
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = background;
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 100.0f;
    return cam;
  }
  engine::MeshRenderer* MakeBox(engine::Vector3 pos, std::shared_ptr<engine::Material> mat, float size = 1.0f) {
    auto* go = world->CreateGameObject("Box");
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalScale({size, size, size});
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = world->GetSystem<engine::RenderWorld>().Primitive(engine::PrimitiveType::Box);
    r->SetSharedMaterial(std::move(mat));
    // Off by default so that blob shadows do not darken pixels in tests about something else.
    r->castShadows = false;
    return r;
  }
  static std::shared_ptr<engine::Material> Unlit(engine::Color c) {
    return std::make_shared<engine::Material>(engine::ShaderKind::Unlit, c);
  }
  engine::Image Frame() {
    // The tick both updates and draws, so ReadPixels has to come after it; each call also moves
    // game time on by 1/60 s.
    world->Tick(1.0f / 60.0f);
    return renderer->ReadPixels();
  }
  // The pixel at (x, y) (bottom-left origin) within `tol` of (r, g, b) in every channel.
  static ::testing::AssertionResult PixelNear(const engine::Image& img, int x, int y, int r, int g, int b, int tol = 8) {
    engine::Rgba8 p = img.At(x, y);
    // The 8-bit channels are promoted to int, so differences can go negative before abs. Alpha is
    // not compared.
    if (std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is (" << int(p.r) << "," << int(p.g) << "," << int(p.b)
                                         << "), expected (" << r << "," << g << "," << b << ")";
  }

  std::unique_ptr<engine::GraphicsContext> gfx;
  std::unique_ptr<engine::Engine> world;
  // Owned by world, so it must not be used once world has been reset.
  engine::RenderSystem* renderer = nullptr;
  engine::Log::Capture log;
};

}  // namespace hdtest
