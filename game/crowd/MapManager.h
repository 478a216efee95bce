#pragma once
// The level's theme and road objects.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/flow/Enums.h"

class MonsterManager;

class MapManager : public engine::Behaviour {
 public:
  TypeMap typeMap = TypeMap::FACTORY;
  // Bystanders on the road.
  std::vector<engine::Ref<MonsterManager>> monsterManagers;
  // Scenery groups by theme.
  std::vector<engine::Ref<engine::GameObject>> objFactory, objCity, objHalo;

  // Theme from the shown level number: 1, 4, 7... factory, 2, 5, 8... city, 3, 6, 9... Halloween.
  void Init();
  void CheckItemOnMonster();
};
