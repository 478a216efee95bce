#include "engine/core/GameObject.h"
#include "game/crowd/MapManager.h"

#include "game/crowd/MonsterManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"

void MapManager::Init() {
  GameManager* gm = GameManager::Instance();
  int display = gm && gm->GetDataLevel() ? gm->GetDataLevel()->displayLevel : 1;
  int m = ((display - 1) % 3 + 3) % 3;
  typeMap = static_cast<TypeMap>(m);
  auto show = [](std::vector<engine::Ref<engine::GameObject>>& list, bool on) {
    for (auto& r : list)
      if (auto* o = r.Get()) o->SetActive(on);
  };
  show(objFactory, typeMap == TypeMap::FACTORY);
  show(objCity, typeMap == TypeMap::CITY);
  show(objHalo, typeMap == TypeMap::HALLOWEEN);
}

void MapManager::CheckItemOnMonster() {
  if (monsterManagers.empty()) return;
  GameManager* gm = GameManager::Instance();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  if (!data) return;
  int id = data->GetIdEquipSkin(TypeEquipment::PET);
  for (auto& r : monsterManagers)
    if (MonsterManager* m = r.Get()) m->TurnOnItemSkin(id, false);
}
