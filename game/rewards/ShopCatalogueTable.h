#pragma once
// The shop's catalogue from assets/data/shop.json:
//   {"hats"|"skins"|"pets"|"skills": [{"id": >= 0, "unlock": ["SPIN", "COIN", "VIDEO"],
//                                       "coins": >= 0, "videos": >= 0, "level": >= 0}, ...]}
// A bad row is refused with a message naming the file, the list, the row and the field (a
// negative price would pay the player); the rest loads.
// Read through DataTables (see there for what a file that does not read does).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataShopSkin.h"

class ShopCatalogueTable {
 public:
  static DataShopSkin Parse(std::string_view text, std::string_view file, std::vector<std::string>& errors);
  static DataShopSkin Load(const std::filesystem::path& path, std::vector<std::string>& errors);
};
