#include "RenderFixture.h"

#include <array>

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

// A renderer draws the stand-in for the smallest size its mesh stands below on the picture,
// with or without the levels above it.
TEST_F(InstancingTest, TheStandInForTheSmallestSizeBelowWhichTheMeshStandsIsDrawn) {
  MakeCamera();
  auto* box = MakeBox({0, 0, 3}, Unlit(Color::Red()));
  auto& world3d = world->GetSystem<engine::RenderWorld>();
  box->mesh = world3d.Primitive(PrimitiveType::Sphere);
  using D = engine::MeshDetail;
  const auto medium = world3d.Primitive(PrimitiveType::Sphere, D::Medium), coarse = world3d.Primitive(PrimitiveType::Sphere, D::Coarse),
             tiny = world3d.Primitive(PrimitiveType::Sphere, D::Tiny);
  const int full = box->mesh->triangleCount();
  ASSERT_GT(full, medium->triangleCount());
  ASSERT_GT(medium->triangleCount(), coarse->triangleCount());
  ASSERT_GT(coarse->triangleCount(), tiny->triangleCount());
  ASSERT_GT(tiny->triangleCount(), world3d.Primitive(PrimitiveType::Sphere, D::Speck)->triangleCount());
  using Lods = std::array<engine::MeshRenderer::Lod, 3>;
  const Lods all = {{{medium, 80.0f}, {coarse, 40.0f}, {tiny, 20.0f}}};
  const Lods shuffled = {{{tiny, 20.0f}, {medium, 80.0f}, {coarse, 40.0f}}};  // order does not matter
  const Lods tinyOnly = {{{}, {}, {tiny, 20.0f}}};
  const Lods emptyMesh = {{{std::make_shared<engine::Mesh>(), 80.0f}, {}, {}}};  // nothing to draw: skipped
  struct Case {
    const char* what;
    float z;  // the picture is 120 tall: the sphere's bounds stand about 180 / z px
    const Lods* lods;
    int triangles;
  } cases[] = {
      {"~90 px: above every size", 2, &all, full},
      {"~60 px: below the medium size", 3, &all, medium->triangleCount()},
      {"~30 px: below the coarse size", 6, &all, coarse->triangleCount()},
      {"~15 px: below the tiny size", 12, &all, tiny->triangleCount()},
      {"~30 px, levels in another order", 6, &shuffled, coarse->triangleCount()},
      {"~15 px, only a tiny level", 12, &tinyOnly, tiny->triangleCount()},
      {"~30 px, only a tiny level", 6, &tinyOnly, full},
      {"~60 px, an empty stand-in", 3, &emptyMesh, full},
      {"behind the camera: culled", -3, &all, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    box->lods = *c.lods;
    box->transform()->SetPosition({0, 0, c.z});
    Frame();
    EXPECT_EQ(renderer->stats().triangles, c.triangles);
  }
  box->lods = {};
  box->transform()->SetPosition({0, 0, 30});
  Frame();
  EXPECT_EQ(renderer->stats().triangles, full) << "no stand-ins: the mesh at any size";
}

}  // namespace
}  // namespace hdtest
