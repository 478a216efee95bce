/*
 * Checks materials and the model builder by reading state straight back, with no frame stepped or
 * drawn. Each test creates its objects in the fixture's `world`, changes a material, property
 * block or builder input, and then compares values or pointers. Pointer equality carries much of
 * the meaning here: it tells a private copy from a shared asset, and a reused primitive mesh from
 * a new one.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

namespace hdtest {
namespace {

using engine::Color;
using engine::Material;
using engine::Vector2;

class MaterialTest : public EngineFixture {};

TEST_F(MaterialTest, RendererMaterialIsAPrivateCopyOfTheSharedAsset) {
  auto shared = std::make_shared<Material>(engine::ShaderKind::Lit, Color::Red());
  shared->SetFloat("_Glow", 0.25f);
  auto* a = world->CreateGameObject("A")->AddComponent<engine::MeshRenderer>();
  auto* b = world->CreateGameObject("B")->AddComponent<engine::MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);

  // The first material() call moves this renderer onto its own copy, so from here
  // a->sharedMaterial() returns that copy too. b never calls material() and keeps the original
  // asset.
  Material* own = a->material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared.get());
  EXPECT_NE(own->id(), shared->id());
  EXPECT_EQ(a->material(), own) << "the copy is made once";
  own->SetColor(Color::Blue());
  // _Glow was set on the asset before the copy was made, so 0.25 here shows that named values are
  // carried over as well as the colour.
  EXPECT_FLOAT_EQ(own->GetFloat("_Glow"), 0.25f);
  EXPECT_EQ(shared->color(), Color::Red());
  EXPECT_EQ(b->sharedMaterial(), shared);
  EXPECT_EQ(a->sharedMaterial().get(), own);
  // Only one material was set, so index 3 gives null and makes no copy.
  EXPECT_EQ(a->material(3), nullptr);
}

TEST_F(MaterialTest, TextureOffsetScaleAndNamedValues) {
  Material m(engine::ShaderKind::Unlit);
  EXPECT_EQ(m.mainTextureOffset(), Vector2(0, 0));
  EXPECT_EQ(m.mainTextureScale(), Vector2(1, 1));
  m.SetMainTextureOffset({0.25f, 0.5f});
  m.SetMainTextureScale({2, 3});
  // Scale and offset share one vector, scale first: (2, 3) and (0.25, 0.5) read back as (2, 3,
  // 0.25, 0.5).
  EXPECT_EQ(m.GetVector("_MainTex_ST"), engine::Vector4(2, 3, 0.25f, 0.5f));
  m.SetTextureOffset("_DetailTex", {1, 1});
  // Setting only the offset must leave the scale at its default of 1; a scale of 0 would squeeze
  // the texture to one point.
  EXPECT_EQ(m.GetTextureScale("_DetailTex"), Vector2(1, 1));
  EXPECT_FALSE(m.HasProperty("_Missing"));
  // A missing name reads as 0 without an error, so only HasProperty can tell it from a stored
  // zero.
  EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);

  auto sky = Material::Sky(Color::Blue(), Color::White(), Color::Grey());
  sky->SetFloat("_Rotation", 270);
  EXPECT_FLOAT_EQ(sky->GetFloat("_Rotation"), 270);
  EXPECT_EQ(sky->GetColor("_TopColor"), Color::Blue());
}

TEST_F(MaterialTest, PropertyBlockIsCopiedIntoTheRenderer) {
  auto* r = world->CreateGameObject("R")->AddComponent<engine::MeshRenderer>();
  engine::MaterialPropertyBlock block;
  EXPECT_TRUE(block.isEmpty());
  block.SetColor("_Color", Color::Grey());
  block.SetTexture("_MainTex", nullptr);  // a blank override counts
  r->SetPropertyBlock(block);
  block.SetColor("_Color", Color::Red());  // later edits need another SetPropertyBlock
  engine::MaterialPropertyBlock read;
  // `read` starts out fresh and `block` is already Red, so Grey can only come from the renderer's
  // own copy.
  r->GetPropertyBlock(read);
  EXPECT_EQ(read.GetColor("_Color"), Color::Grey());
  EXPECT_TRUE(read.HasProperty("_MainTex"));
  EXPECT_TRUE(r->HasPropertyBlock());
}

TEST_F(MaterialTest, ModelBuilderSharesPrimitiveMeshesAcrossModels) {
  auto mat = std::make_shared<Material>();
  auto build = [&](const char* name) {
    engine::ModelBuilder b(*world, name);
    // Add returns the new part's renderer, whose transform then parents the eye; this nesting is
    // what lets "Body/Eye" resolve from the root.
    auto* body = b.Add({.name = "Body", .shape = engine::PrimitiveType::Capsule, .material = mat});
    b.Add({.name = "Eye",
           .shape = engine::PrimitiveType::Sphere,
           .material = mat,
           .position = {0, 0.5f, 0.4f},
           .scale = {0.2f, 0.2f, 0.2f},
           .parent = body->transform(),
           .castShadows = false});
    return b;
  };
  auto m1 = build("M1");
  auto m2 = build("M2");
  ASSERT_EQ(m1.model()->parts.size(), 2u);
  // Parts are listed in the order they were added: 0 is the body, 1 the eye.
  auto* eye1 = m1.model()->parts[1].Get();
  auto* eye2 = m2.model()->parts[1].Get();
  EXPECT_EQ(eye1->mesh, eye2->mesh);
  EXPECT_EQ(eye1->transform()->parent(), m1.model()->parts[0]->transform());
  EXPECT_FALSE(eye1->castShadows);
  EXPECT_EQ(m1.root()->transform()->Find("Body/Eye"), eye1->transform());
}

// The game's part builders hang parts under roots they made themselves and choose coarser
// meshes for small parts: the builder must hand each part's shape and scale to that choice,
// list in the root's Model only what belongs to it, and leave a root without a Model alone.
TEST_F(MaterialTest, ModelBuilderOnAnExistingRootChoosesMeshesBySize) {
  auto mat = std::make_shared<Material>();
  engine::RenderWorld& rw = world->GetSystem<engine::RenderWorld>();
  // The builder leaves the mesh to this callback, which has to set r.mesh itself. Size 0.1 is
  // under 0.3 and gets a box although a sphere was asked for; size 1 keeps the sphere.
  auto choice = [&rw](engine::MeshRenderer& r, engine::PrimitiveType shape, const engine::Vector3& scale) {
    r.mesh = rw.Primitive(scale.x < 0.3f ? engine::PrimitiveType::Box : shape);
  };
  // `drawn` is the shape whose mesh the part must end up with. `listed` is the expected size of
  // the Model's part list, compared only when the root has a Model.
  struct Case {
    const char* what;
    bool rootHasModel;
    bool inModel;
    float size;
    engine::PrimitiveType drawn;
    size_t listed;
  };
  const Case cases[] = {
      {"a large part in the model", true, true, 1.0f, engine::PrimitiveType::Sphere, 1},
      {"a small part takes the chosen mesh", true, true, 0.1f, engine::PrimitiveType::Box, 1},
      {"a part kept out of the model", true, false, 1.0f, engine::PrimitiveType::Sphere, 0},
      {"a root without a model", false, true, 1.0f, engine::PrimitiveType::Sphere, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject* root = world->CreateGameObject("Root");
    // The Model must be on the root before the builder is made, because b.model() has to be that
    // same component, or null if there is none.
    engine::Model* model = c.rootHasModel ? root->AddComponent<engine::Model>() : nullptr;
    engine::ModelBuilder b(*world, root, choice);
    EXPECT_EQ(b.model(), model);
    // A null parent means the root. The pivot is not listed as a part: the first two cases expect
    // one entry after Pivot and Add, not two.
    engine::Transform* joint = b.Pivot("Joint", nullptr, {0, 1, 0}, {0, 90, 0});
    EXPECT_EQ(joint->parent(), root->transform());
    EXPECT_EQ(joint->localPosition(), engine::Vector3(0, 1, 0));
    auto* part = b.Add({.name = "Part",
                        .shape = engine::PrimitiveType::Sphere,
                        .material = mat,
                        .scale = engine::Vector3(c.size),
                        .parent = joint,
                        .inModel = c.inModel});
    EXPECT_EQ(part->mesh, rw.Primitive(c.drawn));
    EXPECT_EQ(part->transform()->parent(), joint);
    // The hierarchy is the same in all four cases; inModel affects the listing only.
    EXPECT_EQ(root->transform()->Find("Joint/Part"), part->transform());
    if (model) {
      EXPECT_EQ(model->parts.size(), c.listed);
    }
  }
}

}  // namespace
}  // namespace hdtest
