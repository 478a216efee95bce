#pragma once
// The crowd's model table: monster templates by model index (0..22), pet templates.
#include <vector>

#include "engine/core/Prefab.h"

struct CharacterConfig {
  std::vector<const engine::Prefab*> monsters;
  std::vector<const engine::Prefab*> petController;
};
