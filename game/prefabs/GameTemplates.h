#pragma once
// The resource templates the game loads by path: "SoundManager", "Popup/PopupDialogCanvas",
// "Popup/WaitingCanvas", the monster models "Monster/0".."Monster/22" and the pets "Pet/0"...
#include "game/crowd/CharacterConfig.h"

namespace engine {
class Engine;
}

class GameTemplates {
 public:
  static constexpr int kMonsterModels = 23;
  static constexpr int kPets = 6;  // PetModels::kCount
  static void Register(engine::Engine& e);
  // The crowd's model table from the registered templates.
  static CharacterConfig Config(engine::Engine& e);
};
