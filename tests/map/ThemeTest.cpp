// Themes by the shown level number: road material, sky, scenery.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "game/art/AutoRandomValue.h"
#include "game/art/DataTextureSkin.h"
#include "game/art/PresetPositioner.h"
#include "game/crowd/ItemCheckMap.h"
#include "game/crowd/MapManager.h"
#include "map/MapFixture.h"

namespace {

// A small map built by hand: three road pieces in a row, one scenery group beside them and a
// manager that has collected both. Init is left to the tests, because the level they pass to it is
// what they examine.
class ThemeTest : public hdtest::MapFixture {
 protected:
  void SetUp() override {
    // The base fixture creates the world that the rest of this method builds in, so it has to run
    // first.
    MapFixture::SetUp();
    map = world->CreateGameObject("MapManager")->AddComponent<MapManager>();
    map->dataTextureSkin = DataTextureSkin::Create();
    for (int k = 0; k < 3; ++k) Spawn("Map/Road", {0, 0, 0.5f * k});
    scenery = Spawn("Map/Scenery/5", {0.6f, 0, 1})->GetComponent<ItemCheckMap>();
    // This comes after the spawns, because pieces added later are not in the manager's lists until
    // it collects again.
    map->CollectScene();
  }
  MapManager* map = nullptr;
  ItemCheckMap* scenery = nullptr;
};

TEST_F(ThemeTest, CollectSceneFindsRoadsAndScenery) {
  EXPECT_EQ(map->meshRenderersRoad.size(), 3u);
  // Three road pieces with their ground groups and the scenery group.
  EXPECT_EQ(map->itemCheckMaps.size(), 4u);
  EXPECT_TRUE(map->tranDead);
}

TEST_F(ThemeTest, ThemeFollowsTheShownLevel) {
  struct Case {
    int level;
    TypeMap theme;
  };
  // The theme repeats every three levels: a remainder of 1 gives factory, 2 city and 0 Halloween.
  // So 4 is factory again, 9 is Halloween, and level 0 falls in with the multiples of three.
  for (Case c : {Case{1, TypeMap::FACTORY}, Case{2, TypeMap::CITY}, Case{3, TypeMap::HALLOWEEN}, Case{4, TypeMap::FACTORY},
                 Case{9, TypeMap::HALLOWEEN}, Case{0, TypeMap::HALLOWEEN}}) {
    SCOPED_TRACE(c.level);
    map->typeMap = TypeMap::CITY;  // an earlier change does not survive Init
    map->Init(c.level);
    EXPECT_EQ(map->typeMap, c.theme);
    // Init picks the road variant, so it is read afterwards and the expected material is looked up
    // with it.
    auto road = map->dataTextureSkin->RoadMaterial(c.theme, map->roadVariant);
    ASSERT_NE(road, nullptr);
    for (auto& r : map->meshRenderersRoad) EXPECT_EQ(r->sharedMaterial(), road);
    EXPECT_EQ(world->GetSystem<engine::RenderWorld>().settings.skybox, map->dataTextureSkin->SkyMaterial(c.theme));
    // Exactly one of the three groups is showing for each level, so a group left on from the
    // previous case fails here.
    EXPECT_EQ(scenery->objFactory[0]->activeSelf(), c.theme == TypeMap::FACTORY);
    EXPECT_EQ(scenery->objCity[0]->activeSelf(), c.theme == TypeMap::CITY);
    EXPECT_EQ(scenery->objHalo[0]->activeSelf(), c.theme == TypeMap::HALLOWEEN);
  }
}

TEST_F(ThemeTest, RoadVariantsAndSkyTurnsAreDrawnPerLevelButHalloweenSkyNeverTurns) {
  std::set<int> variants;
  std::set<float> turns;
  for (int i = 0; i < 60; ++i) {
    // The seed stands for one player's draw. Sixty of them, alternating between the two levels,
    // are enough for each variant and each turn to come up at least once.
    map->lookSeed = static_cast<uint64_t>(i);
    map->Init(1 + i % 2);  // factory and city
    const int road = map->roadVariant;
    const float sky = map->skyRotation;
    // Same seed and same level, so the look has to come out unchanged. A draw that continued a
    // running sequence would differ on this second call.
    map->Init(1 + i % 2);
    EXPECT_EQ(map->roadVariant, road) << "the same level looks the same again";
    EXPECT_EQ(map->skyRotation, sky);
    variants.insert(map->roadVariant);
    turns.insert(map->skyRotation);
    // The rotation must reach the sky material itself, not just the manager's field.
    EXPECT_FLOAT_EQ(map->dataTextureSkin->SkyMaterial(map->typeMap)->GetFloat("_Rotation"), map->skyRotation);
    // Checked for every seed, right after a factory or city level that may have been turned, so a
    // rotation carried over would show.
    map->Init(3);
    EXPECT_FLOAT_EQ(map->dataTextureSkin->SkyMaterial(TypeMap::HALLOWEEN)->GetFloat("_Rotation"), 0.0f);
  }
  EXPECT_EQ(variants, (std::set<int>{0, 1, 2}));
  // Comparing floats exactly is fine here, since quarter turns in degrees have exact float values.
  EXPECT_EQ(turns, (std::set<float>{0.0f, 90.0f, 180.0f, 270.0f}));
}

TEST(DataTextureSkinTest, EveryThemeHasThreeDistinctRoadsAndASky) {
  auto d = DataTextureSkin::Create();
  for (TypeMap m : {TypeMap::FACTORY, TypeMap::CITY, TypeMap::HALLOWEEN}) {
    std::set<engine::Material*> seen;
    for (int v = 0; v < DataTextureSkin::kRoadVariants; ++v) {
      auto mat = d->RoadMaterial(m, v);
      ASSERT_NE(mat, nullptr);
      ASSERT_NE(mat->mainTexture(), nullptr);
      // The set holds material pointers, so a material object shared by two variants would be
      // counted once and leave fewer than three.
      seen.insert(mat.get());
    }
    EXPECT_EQ(seen.size(), 3u);
    ASSERT_NE(d->SkyMaterial(m), nullptr);
    EXPECT_EQ(d->SkyMaterial(m)->shader, engine::ShaderKind::Sky);
  }
  // Variants run from 0 to 2, and an index past the end gives null instead of a material.
  EXPECT_EQ(d->RoadMaterial(TypeMap::CITY, 3), nullptr);
  EXPECT_EQ(d->dictTextureSkinEnemy.size(), 16u);
}

// The scenery's small behaviours: the factory's roof fan starts from its built pose each time
// its theme shows again, and the haunted house's ghost varies its moves from a stream of its
// own, so the game's seeded sequence is the same with or without it.
TEST_F(ThemeTest, SceneryFanComesBackToItsPoseAndTheGhostDrawsOnItsOwn) {
  engine::GameObject* fan = nullptr;
  // Only direct children are searched, so the fan has to sit right under the factory group.
  for (engine::Transform* t : scenery->objFactory[0]->transform()->children())
    if (t->gameObject()->name() == "Fan") fan = t->gameObject();
  ASSERT_NE(fan, nullptr);
  ASSERT_NE(fan->GetComponent<PresetPositioner>(), nullptr);
  map->Init(1);  // factory
  // Taken before any frame runs, while the fan is still in its built pose.
  const engine::Quaternion built = fan->transform()->localRotation();
  StepSeconds(0.4);
  // Multiplying by the inverse of the built pose leaves just the turn made since then, and its
  // angle is in radians.
  EXPECT_GT(glm::angle(fan->transform()->localRotation() * glm::inverse(built)), 0.1f) << "it spins";
  map->Init(2);  // city: the factory pieces go
  // Level 4 is factory again. Going through the city level matters because the fan's group must be
  // switched off and on for the pose to be restored. No frame is stepped before the check, or the
  // fan would already have turned a little.
  map->Init(4);  // and come back
  EXPECT_LT(glm::angle(fan->transform()->localRotation() * glm::inverse(built)), 1e-3f);

  ItemCheckMap* house = Spawn("Map/Scenery/6", {-0.6f, 0, 1})->GetComponent<ItemCheckMap>();
  // The house was spawned after SetUp collected the scene, so it has to be collected again before
  // Init can show its Halloween pieces.
  map->CollectScene();
  map->Init(3);  // Halloween
  ASSERT_TRUE(house->objHalo[0]->activeInHierarchy());
  engine::Animator* ghost = house->objHalo[0]->GetComponentInChildren<engine::Animator>();
  ASSERT_NE(ghost, nullptr);
  AutoRandomValue* variants = ghost->GetBehaviour<AutoRandomValue>();
  ASSERT_NE(variants, nullptr);
  ASSERT_NE(variants->random, nullptr) << "its own stream";
  // This is a copy of the generator. Each of the two then draws one value at the end, and the
  // values match only if the world's generator was not used during the 1200 frames between.
  engine::Random game = world->random();
  std::set<int> seen;
  for (int f = 0; f < 60 * 20; ++f) {
    Step();
    // States are told apart by the hash of their name, so two different hashes mean the ghost has
    // changed its animation at least once.
    seen.insert(ghost->GetCurrentStateInfo(0).shortNameHash);
  }
  EXPECT_GE(seen.size(), 2u) << "it bobs and varies";
  EXPECT_EQ(world->random().value(), game.value()) << "the game's sequence did not move";
}

}  // namespace
