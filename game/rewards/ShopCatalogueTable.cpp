/*
 * Reads the shop's four item lists from one JSON text. Load fetches the file and passes its text
 * to Parse, which runs the same loop over a table pairing a list's name with its target vector.
 * Failures are appended to errors and cost as little as possible: a bad row loses that row, a bad
 * list loses that list, and only an unreadable file or root loses the catalogue.
 */
#include "game/rewards/ShopCatalogueTable.h"


#include <fmt/format.h>

#include "engine/platform/JsonLimits.h"

DataShopSkin ShopCatalogueTable::Parse(std::string_view text, std::string_view file, std::vector<std::string>& errors) {
  DataShopSkin out;
  std::string why;
  auto doc = engine::JsonLimits::Parse(text, &why, 256 * 1024, 8);
  if (!doc || !doc->is_object()) {
    errors.push_back(fmt::format("{}: {}; the shop is empty", file, doc ? "is not a JSON object" : why));
    return out;
  }
  // The pointers lead into the local result, so rows pushed through them land in what is returned.
  const std::pair<const char*, std::vector<DataShop>*> lists[] = {
      {"hats", &out.listDataShopHats}, {"skins", &out.listDataShopSkins}, {"pets", &out.listDataShopPets}, {"skills", &out.listDataShopSkills}};
  for (const auto& entry : lists) {
    const char* name = entry.first;
    std::vector<DataShop>* list = entry.second;
    auto it = doc->find(name);
    // A list left out of the file is accepted silently; one of the wrong kind is reported and the
    // next list still loads.
    if (it == doc->end()) continue;
    if (!it->is_array()) {
      errors.push_back(fmt::format("{}: \"{}\" is not a list", file, name));
      continue;
    }
    for (size_t i = 0; i < it->size() && i < 256; ++i) {
      const auto& r = (*it)[i];
      auto refuse = [&](const char* field, const char* what) { errors.push_back(fmt::format("{}: {} row {}: \"{}\" {}; row refused", file, name, i, field, what)); };
      if (!r.is_object()) {
        refuse("(row)", "is not an object");
        continue;
      }
      DataShop row;
      bool ok = true;
      auto number = [&](const char* field, int& v) {
        auto f = r.find(field);
        // An absent number keeps the default of DataShop and does not refuse the row.
        if (f == r.end()) return;
        // The range is tested on 64 bits before the cast to int. So -5 and 1000001 are refused,
        // and so is 12.0, which JSON holds as a float.
        if (f->is_number_integer() && f->get<int64_t>() >= 0 && f->get<int64_t>() <= 1000000) v = static_cast<int>(f->get<int64_t>());
        else refuse(field, "is not a whole number from 0 to 1000000"), ok = false;
      };
      number("id", row.idSkin);
      number("coins", row.numberCoinUnlock);
      number("videos", row.numberVideoUnlock);
      number("level", row.levelUnlock);
      if (auto u = r.find("unlock"); u != r.end()) {
        if (!u->is_array()) refuse("unlock", "is not a list"), ok = false;
        else
          for (const auto& w : *u) {
            // Ways are combined as bits: "COIN" and "VIDEO" set both, and a repeated name changes
            // nothing. One unknown entry refuses the whole row, but the loop goes on and reports
            // any further ones.
            const std::string s = w.is_string() ? w.get<std::string>() : "";
            if (s == "SPIN") row.typeUnlock |= static_cast<int32_t>(TypeUnlockSkin::SPIN);
            else if (s == "COIN") row.typeUnlock |= static_cast<int32_t>(TypeUnlockSkin::COIN);
            else if (s == "VIDEO") row.typeUnlock |= static_cast<int32_t>(TypeUnlockSkin::VIDEO);
            else refuse("unlock", "holds a way other than SPIN, COIN or VIDEO"), ok = false;
          }
      }
      // Only a row that passed its checks is stored, so a half-read price never reaches the shop.
      if (ok) list->push_back(row);
    }
  }
  return out;
}

DataShopSkin ShopCatalogueTable::Load(const std::filesystem::path& path, std::vector<std::string>& errors) {
  std::string text, why;
  if (!engine::JsonLimits::ReadFile(path, 256 * 1024, text, why)) {
    errors.push_back(why + "; the shop is empty");
    return {};
  }
  return Parse(text, path.string(), errors);
}
