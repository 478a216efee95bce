#pragma once
// A scenery group that has one look per theme: Init shows the pieces of the current theme
// and hides the others.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/vocab/Enums.h"

class ItemCheckMap : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> objFactory;
  std::vector<engine::Ref<engine::GameObject>> objCity;
  std::vector<engine::Ref<engine::GameObject>> objHalo;

  // The theme of the level's MapManager (PlayerController::Ins()'s map, else the first
  // MapManager of this object's scene); factory when there is none.
  void Init();
  void Init(TypeMap typeMap);
};
