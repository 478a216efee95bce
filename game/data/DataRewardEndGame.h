#pragma once
// The end-of-level reward table (configuration; never written).
#include <vector>

#include "game/data/RewardEndGame.h"

struct DataRewardEndGame {
  std::vector<RewardEndGame> Datas;
};
