#pragma once
// One item reward: what it is, after how many wins it is given, and the coins paid instead
// when the item is already owned.
#include "game/vocab/Enums.h"

struct RewardEndGame {
  TypeEquipment Type = TypeEquipment::HAT;
  int Id = 0;
  int NumberWin = 1;
  int NumberCoinReplace = 0;
};
