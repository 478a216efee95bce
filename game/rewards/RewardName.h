#pragma once
// What a prize is called on the screens that hand it out: the shop tab's word and the item's
// number in that tab, counted from 1 ("PET #3", "SKIN #1", "ITEM #2", "SKILL #4"). The key of
// its pattern in the string tables, filled with {n}, the number; `owned` adds that the player
// has it already.
#include <string>

#include "game/vocab/Enums.h"

class RewardName {
 public:
  static std::string Key(TypeEquipment type, bool owned = false);
};
