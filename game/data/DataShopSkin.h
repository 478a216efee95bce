#pragma once
// The character shop's catalogue: one list per kind (hats, skins, pets, skills), each row an
// item and the ways it unlocks (TypeUnlockSkin flags, tested bit by bit).
#include <cstdint>
#include <vector>

#include "game/vocab/Enums.h"

struct DataShop {
  int idSkin = 0;
  int32_t typeUnlock = 0;
  int numberVideoUnlock = 0;
  int numberCoinUnlock = 0;
  int levelUnlock = 0;  // carried, never consulted
  bool Has(TypeUnlockSkin f) const { return (typeUnlock & static_cast<int32_t>(f)) != 0; }
};

struct DataShopSkin {
  std::vector<DataShop> listDataShopHats, listDataShopSkins, listDataShopPets, listDataShopSkills;
  // The list of a kind; std::out_of_range naming "type" for any other value.
  const std::vector<DataShop>& GetDataShop(int type) const;
};
