#pragma once
#include <cstdint>
// The level's map controller: on every lobby entry it picks the theme from the shown level
// number (1, 4, 7... factory; 2, 5, 8... city; 3, 6, 9... Halloween), sets up every gate,
// dresses the road pieces and the sky, shows the theme's scenery and gives the enemies and
// bystanders their looks. Holds the road objects other parts reach (dead-body holder).
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/vocab/Enums.h"

namespace engine {
class MeshRenderer;
class Material;
}  // namespace engine
class DataTextureSkin;
class DoubleDoorManager;
class ItemCheckMap;
class MonsterManager;
class OneDoorManager;
class ZombieManager;

class MapManager : public engine::Behaviour {
 public:
  TypeMap typeMap = TypeMap::FACTORY;
  std::vector<engine::Ref<DoubleDoorManager>> doubleDoorManager;
  std::vector<engine::Ref<OneDoorManager>> oneDoorManagers;
  std::vector<engine::Ref<ZombieManager>> zombieManagers;  // every enemy of the map
  std::vector<engine::Ref<ItemCheckMap>> itemCheckMaps;
  std::vector<engine::Ref<engine::MeshRenderer>> meshRenderersRoad;
  std::vector<engine::Ref<MonsterManager>> monsterManagers;
  engine::Ref<engine::Transform> tranDead;

  // The theme asset used when the game manager holds none (tests, tools); made on first need.
  std::shared_ptr<DataTextureSkin> dataTextureSkin;

  // What the last Init chose: the road variant (0..2), and the sky rotation in degrees.
  int roadVariant = 0;
  float skyRotation = 0.0f;
  // Picks the road variant and sky turn: from the level, so a retry looks the same.
  uint64_t lookSeed = 0;
  int skinEnemy = 0;

  // With the game manager's shown level number (1 without a game manager).
  void Init();
  void Init(int displayLevel);
  // The same set-up on a chosen theme (the lobby's map button steps through them).
  void InitTheme(TypeMap map);
  // Reads the equipped SKIN id (-1 reads as 0) and gives every enemy its look (Init).
  void ChangeSkinEnemyFull();
  // Bystanders hold the equipped PET item, as the crowd does.
  void CheckItemOnMonster();

  // Fills the gate, scenery, enemy, road (renderers tagged "Road") and bystander (objects tagged
  // "People") lists with what this map's scene holds, inactive objects included, and makes a
  // dead-body holder under the map when there is none.
  void CollectScene();

  // (displayLevel - 1) mod 3, also for levels below 1.
  static TypeMap ThemeOf(int displayLevel);

 private:
  DataTextureSkin* Theme();
};
