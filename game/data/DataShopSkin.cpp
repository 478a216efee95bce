/*
 * Picks the catalogue list for a kind number; the reference returned points into the DataShopSkin
 * itself.
 */
#include "game/data/DataShopSkin.h"

#include <stdexcept>

const std::vector<DataShop>& DataShopSkin::GetDataShop(int type) const {
  switch (type) {
    case 0: return listDataShopHats;
    case 1: return listDataShopSkins;
    case 2: return listDataShopPets;
    case 3: return listDataShopSkills;
    default: throw std::out_of_range("type");
  }
}
