/*
 * Turns the shop's JSON into four lists of items: hats, skins, pets and skills. Parse and Load
 * differ only in where the text comes from; both pass the document to Read, which fills the lists
 * through a table pairing each name with its list. A document that does not parse gives an empty
 * catalogue, while a fault inside one list leaves the others to load.
 */
#include "game/rewards/ShopCatalogueTable.h"

#include <fmt/format.h>

#include "game/data/DataTables.h"
#include "game/data/JsonFields.h"

namespace {

constexpr const char* kFallback = "the shop is empty";

bool UnlockWay(const std::string& s) { return s == "SPIN" || s == "COIN" || s == "VIDEO"; }

DataShopSkin Read(const nlohmann::json& doc, std::string_view file, std::vector<std::string>& errors) {
  DataShopSkin out;
  JsonFields top(doc, "", file, errors, "that list is empty");
  const std::pair<const char*, std::vector<DataShop>*> lists[] = {
      {"hats", &out.listDataShopHats}, {"skins", &out.listDataShopSkins}, {"pets", &out.listDataShopPets}, {"skills", &out.listDataShopSkills}};
  for (const auto& [name, list] : lists) {
    const nlohmann::json* rows = top.Find(name);
    // A missing list is passed over and stays empty.
    if (!rows) continue;
    if (!rows->is_array()) {
      top.Refuse(name, "is not a list");
      continue;
    }
    for (size_t i = 0; i < rows->size() && i < 256; ++i) {
      const auto& r = (*rows)[i];
      if (!r.is_object()) {
        top.Refuse(fmt::format("{}[{}]", name, i), "is not an object", "row refused");
        continue;
      }
      JsonFields f(r, fmt::format("{}[{}]", name, i), file, errors, "row refused");
      DataShop row;
      f.Whole("id", row.idSkin, 0, 1000000);
      f.Whole("coins", row.numberCoinUnlock, 0, 1000000);
      f.Whole("videos", row.numberVideoUnlock, 0, 1000000);
      f.Whole("level", row.levelUnlock, 0, 1000000);
      std::vector<std::string> ways;
      f.TextList("unlock", ways, UnlockWay, "holds a way other than SPIN, COIN or VIDEO");
      // The ways are bits of one mask, so ["COIN", "VIDEO"] sets both and a repeated word changes
      // nothing. UnlockWay admits three words only, which is why the last branch can take VIDEO
      // without testing for it.
      for (const std::string& w : ways)
        row.typeUnlock |= static_cast<int32_t>(w == "SPIN" ? TypeUnlockSkin::SPIN : w == "COIN" ? TypeUnlockSkin::COIN : TypeUnlockSkin::VIDEO);
      // A fault in any field above keeps the whole row out, so no half-read price reaches the
      // shop.
      if (f.refused() == 0) list->push_back(row);
    }
  }
  return out;
}

}  // namespace

DataShopSkin ShopCatalogueTable::Parse(std::string_view text, std::string_view file, std::vector<std::string>& errors) {
  auto doc = DataTables::Parse(text, file, kFallback, errors);
  return doc ? Read(*doc, file, errors) : DataShopSkin{};
}

DataShopSkin ShopCatalogueTable::Load(const std::filesystem::path& path, std::vector<std::string>& errors) {
  auto doc = DataTables::Read(path, kFallback, errors);
  return doc ? Read(*doc, path.string(), errors) : DataShopSkin{};
}
