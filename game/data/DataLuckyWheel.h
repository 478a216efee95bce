#pragma once
// The lucky wheel's table: the daily video allowance, the eight prizes in segment order (the
// segment under the pointer at a rotation of 45 x i degrees is row i) and the free-reward
// milestones.
#include <cstdint>
#include <vector>

#include "game/data/RewardEndGame.h"
#include "game/vocab/Enums.h"

namespace engine {
class Random;
}

// One segment: coins (GOLD pays Amount) or an item (HAT / SKIN / PET of IdType, or
// NumberCoinReplace coins when it is owned already).
struct DataRewardLuckyWheel {
  TypeGift Type = TypeGift::GOLD;
  int IdType = 0;
  int Amount = 0;
  int NumberCoinReplace = 0;
};

struct DataLuckyWheel {
  static constexpr int kSegments = 8;
  int NumberSpinDaily = 3;  // video spins offered per day
  std::vector<DataRewardLuckyWheel> ListDataRewrds;
  std::vector<RewardEndGame> ListDataReceiveFrees;

  // The drawn segment (the table is checked to hold exactly eight rows).
  int GetIdLuckyWheel(engine::Random& random) const;
};
