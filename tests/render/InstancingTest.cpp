#include "RenderFixture.h"

#include "engine/render/Model.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/RenderWorld.h"

namespace hdtest {
namespace {

using engine::Color;
using engine::PrimitiveType;

class InstancingTest : public RenderFixture {
 protected:
  // 7 x 7 crowd of two-part models sharing one lit material, tinted per renderer.
  void BuildCrowd() {
    MakeCamera({0.1f, 0.1f, 0.1f, 1});
    auto* light = world->CreateGameObject("Sun")->AddComponent<engine::Light>();
    light->transform()->SetEulerAngles({50, -30, 0});
    auto mat = std::make_shared<engine::Material>(engine::ShaderKind::Lit, Color::White());
    for (int i = 0; i < 49; ++i) {
      engine::ModelBuilder b(*world, "Monster");
      b.root()->transform()->SetPosition({(i % 7 - 3) * 0.9f, (i / 7 - 3) * 0.6f, 5.5f + (i % 3) * 0.5f});
      auto* body = b.Add({.name = "Body", .shape = PrimitiveType::Capsule, .material = mat, .scale = {0.3f, 0.2f, 0.3f}});
      auto* head = b.Add({.name = "Head", .shape = PrimitiveType::Sphere, .material = mat, .position = {0, 0.3f, 0}, .scale = {0.3f, 0.3f, 0.3f}});
      engine::MaterialPropertyBlock block;
      block.SetColor("_Color", Color(0.2f + 0.016f * i, 1.0f - 0.015f * i, 0.5f, 1));
      body->SetPropertyBlock(block);
      head->SetPropertyBlock(block);
    }
  }
};

TEST_F(InstancingTest, SameImageAsSeparateDrawsWithFarFewerCalls) {
  BuildCrowd();
  renderer->instancing = false;
  engine::Image separate = Frame();
  const engine::RenderStats one = renderer->stats();
  renderer->instancing = true;
  engine::Image instanced = Frame();
  const engine::RenderStats batched = renderer->stats();

  ASSERT_FALSE(separate.empty());
  EXPECT_EQ(instanced.pixels(), separate.pixels());
  EXPECT_EQ(one.instances, batched.instances);
  EXPECT_EQ(batched.instances, 49 * 2 + 49) << "two parts and one shadow per model";
  EXPECT_EQ(one.drawCalls, 49 * 3);
  EXPECT_EQ(batched.drawCalls, 3) << "one call per part mesh plus one for the shadows";

  // The crowd really is on screen in its colours, not just identical blank frames.
  int lit = 0;
  for (const auto& p : instanced.pixels()) lit += (p.r > 60 || p.g > 60);
  if (const char* dump = std::getenv("HD_RENDER_DUMP")) instanced.SavePng(std::string(dump) + "/crowd.png");
  EXPECT_GT(lit, static_cast<int>(instanced.pixels().size()) / 10);
}

// A material copy that differs only in colour still shares the draw (the colour goes with the
// instance); another texture is other GL state and splits it.
TEST_F(InstancingTest, OnlyAnotherTextureSplitsTheBatch) {
  BuildCrowd();
  std::vector<engine::Model*> models;
  world->FindObjectsOfType(models);
  ASSERT_EQ(models.size(), 49u);
  models[0]->parts[0]->material()->SetColor(Color::Red());  // its own copy, same state: no more calls
  engine::MaterialPropertyBlock block;
  block.SetTexture("_MainTex", renderer->softDotTexture());
  models[1]->parts[1]->SetPropertyBlock(block);  // another texture: one more call
  Frame();
  EXPECT_EQ(renderer->stats().drawCalls, 4);
}

TEST_F(InstancingTest, CulledRenderersAreNotDrawn) {
  MakeCamera();
  auto mat = Unlit(Color::Red());
  MakeBox({0, 0, 5}, mat);
  MakeBox({0, 0, -5}, mat);   // behind
  MakeBox({50, 0, 5}, mat);   // far off to the side
  Frame();
  EXPECT_EQ(renderer->stats().culled, 2);
  EXPECT_EQ(renderer->stats().instances, 1);
}

// A renderer with a coarse stand-in draws it only while it is small on the picture.
TEST_F(InstancingTest, TheCoarseMeshStandsInOnlyWhileTheMeshIsSmallOnScreen) {
  MakeCamera();
  auto* box = MakeBox({0, 0, 3}, Unlit(Color::Red()));
  auto& world3d = world->GetSystem<engine::RenderWorld>();
  box->mesh = world3d.Primitive(PrimitiveType::Sphere);
  box->coarseMesh = world3d.CoarsePrimitive(PrimitiveType::Sphere);
  box->coarseBelowPixels = 40.0f;  // the picture is 120 tall: the sphere's bounds at 3 are about 60 px
  const int fine = box->mesh->triangleCount(), coarse = box->coarseMesh->triangleCount();
  ASSERT_LT(coarse, fine);
  Frame();
  EXPECT_EQ(renderer->stats().triangles, fine);
  box->transform()->SetPosition({0, 0, 30});  // about 6 px
  Frame();
  EXPECT_EQ(renderer->stats().triangles, coarse);
  box->coarseBelowPixels = 0.0f;
  Frame();
  EXPECT_EQ(renderer->stats().triangles, fine);
}

// The tiny stand-in takes over below its own, smaller size, with or without a coarse one.
TEST_F(InstancingTest, TheTinyMeshStandsInBelowItsOwnSize) {
  MakeCamera();
  auto* box = MakeBox({0, 0, 3}, Unlit(Color::Red()));
  auto& world3d = world->GetSystem<engine::RenderWorld>();
  box->mesh = world3d.Primitive(PrimitiveType::Sphere);
  const int fine = box->mesh->triangleCount();
  const int coarse = world3d.CoarsePrimitive(PrimitiveType::Sphere)->triangleCount();
  const int tiny = world3d.TinyPrimitive(PrimitiveType::Sphere)->triangleCount();
  ASSERT_LT(tiny, coarse);
  struct Case {
    float z;  // the sphere's bounds stand about 180 / z px tall
    bool withCoarse;
    int triangles;
  } cases[] = {
      {3, true, fine},       // ~60 px: above both sizes
      {6, true, coarse},     // ~30 px: below the coarse size only
      {12, true, tiny},      // ~15 px: below both
      {12, false, tiny},     // no coarse mesh: the tiny one still stands in
      {6, false, fine},      // above the tiny size, and nothing coarse to take
      {-3, true, 0},         // behind the camera: culled, not drawn tiny
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    box->coarseMesh = c.withCoarse ? world3d.CoarsePrimitive(PrimitiveType::Sphere) : nullptr;
    box->coarseBelowPixels = 40.0f;
    box->tinyMesh = world3d.TinyPrimitive(PrimitiveType::Sphere);
    box->tinyBelowPixels = 20.0f;
    box->transform()->SetPosition({0, 0, c.z});
    Frame();
    EXPECT_EQ(renderer->stats().triangles, c.triangles);
  }
}

}  // namespace
}  // namespace hdtest
