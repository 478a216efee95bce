/*
 * Switches scenery pieces on and off so that they match one theme. Init without arguments takes
 * the theme from a MapManager in the same scene and hands it to the other Init, which does the
 * switching.
 */
#include "game/crowd/ItemCheckMap.h"

#include "engine/core/Engine.h"
#include "game/crowd/MapManager.h"
#include "game/crowd/PlayerController.h"

void ItemCheckMap::Init() {
  TypeMap theme = TypeMap::FACTORY;
  MapManager* map = nullptr;
  if (PlayerController* crowd = PlayerController::Ins()) map = crowd->mapManager.Get();
  // The player's map counts only if it shares this object's scene; otherwise the whole engine is
  // searched and the first match wins.
  if (!map || map->gameObject()->scene() != gameObject()->scene()) {
    std::vector<MapManager*> maps;
    engine().FindObjectsOfType(maps, true);
    map = nullptr;
    for (MapManager* m : maps)
      if (m->gameObject()->scene() == gameObject()->scene()) {
        map = m;
        break;
      }
  }
  if (map) theme = map->typeMap;
  Init(theme);
}

void ItemCheckMap::Init(TypeMap typeMap) {
  auto show = [](std::vector<engine::Ref<engine::GameObject>>& list, bool on) {
    for (auto& r : list)
      if (auto* o = r.Get()) o->SetActive(on);
  };
  // Hide first, then show: a piece listed in two groups ends up visible for its theme.
  show(objFactory, false);
  show(objCity, false);
  show(objHalo, false);
  if (typeMap == TypeMap::FACTORY) show(objFactory, true);
  else if (typeMap == TypeMap::CITY) show(objCity, true);
  else show(objHalo, true);
}
