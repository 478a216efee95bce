#pragma once
// The crowd's model table: monster templates by model index (0..22), pet templates.
// Template k must carry a MonsterManager whose [powerLimitDown, powerLimitUp) is the power
// range CharacterManager::CheckPower maps to k, so that a re-modelled monster lands in range.
#include <vector>

#include "engine/core/Prefab.h"

struct CharacterConfig {
  std::vector<const engine::Prefab*> monsters;
  std::vector<const engine::Prefab*> petController;
};
