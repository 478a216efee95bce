// The map in a booted game: the lobby entry sets the theme from the shown level through the
// game manager's theme asset and sets up the level's gates.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/ui/WorldText.h"
#include "game/GameFixture.h"
#include "game/art/DataTextureSkin.h"
#include "game/crowd/DoubleDoorManager.h"
#include "game/crowd/MapManager.h"
#include "game/crowd/OneDoorManager.h"

namespace {

class MapInGameTest : public hdtest::GameFixture {};

TEST_F(MapInGameTest, LobbyEntryDressesTheLevelByTheShownLevel) {
  Boot();
  ASSERT_TRUE(StepUntilLevel(600));
  Step(2);
  ASSERT_TRUE(PlayerController::Ins());
  MapManager* map = PlayerController::Ins()->mapManager.Get();
  ASSERT_NE(map, nullptr);
  std::shared_ptr<DataTextureSkin> theme = gm()->dataTextureSkin;
  ASSERT_NE(theme, nullptr);
  // The sky and road materials are compared by identity with the theme asset's own, using the
  // variant the map currently holds. An ASSERT that fails in here leaves only the lambda, so the
  // test goes on with the next check.
  auto check = [&](TypeMap want) {
    EXPECT_EQ(map->typeMap, want);
    EXPECT_EQ(world->GetSystem<engine::RenderWorld>().settings.skybox, theme->SkyMaterial(want));
    ASSERT_FALSE(map->meshRenderersRoad.empty());
    for (auto& r : map->meshRenderersRoad) EXPECT_EQ(r->sharedMaterial(), theme->RoadMaterial(want, map->roadVariant));
  };
  ASSERT_EQ(gm()->GetDataLevel()->displayLevel, 1);
  check(TypeMap::FACTORY);
  // Every gate of the level has its label.
  EXPECT_FALSE(map->oneDoorManagers.empty() && map->doubleDoorManager.empty());
  // One kind of gate may be absent, and its loop then checks nothing. The line above rules out
  // both lists being empty.
  for (auto& g : map->oneDoorManagers) EXPECT_FALSE(g->textNum->text().empty());
  for (auto& g : map->doubleDoorManager) EXPECT_FALSE(g->textNum->text().empty());

  // Each level's theme differs from the one before it (factory, Halloween, factory, city), so a
  // theme left over from the last round would fail the check.
  for (auto [level, want] : {std::pair{3, TypeMap::HALLOWEEN}, std::pair{4, TypeMap::FACTORY}, std::pair{2, TypeMap::CITY}}) {
    gm()->GetDataLevel()->displayLevel = level;
    // Init without an argument reads the level from the game data, so displayLevel has to be set
    // first.
    map->Init();
    check(want);
  }
}

TEST_F(MapInGameTest, EnemiesTakeTheEquippedSkinOrTheWorkerSkin) {
  Boot();
  ASSERT_TRUE(StepUntilLevel(600));
  Step(2);
  MapManager* map = PlayerController::Ins()->mapManager.Get();
  // With no skin equipped the stored id is -1, and the enemies then use skin 0.
  ASSERT_EQ(data()->GetIdEquipSkin(TypeEquipment::SKIN), -1);
  EXPECT_EQ(map->skinEnemy, 0);
  data()->SetIdEquipSkin(TypeEquipment::SKIN, 6);
  map->ChangeSkinEnemyFull();
  EXPECT_EQ(map->skinEnemy, 6);
}

}  // namespace
