/*
 * Parse and Load share Read, which checks the prizes first and then the deck, because deck entries
 * are indexes into the prize list. The first fault ends the reading with a message and an empty
 * GachaData, so a caller gets either a consistent table or empty lists.
 */
#include "game/rewards/GachaData.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/data/DataTables.h"
#include "game/data/JsonFields.h"

namespace {

constexpr const char* kFallback = "the gachapon does not roll";

GachaData Read(const nlohmann::json& doc, std::string_view file, size_t minDeck, std::vector<std::string>& errors) {
  JsonFields top(doc, "", file, errors, kFallback);
  GachaData out;
  const nlohmann::json* prizes = top.Find("prizes");
  if (!prizes || !prizes->is_array() || prizes->empty()) {
    top.Refuse("prizes", "is not a list of prizes");
    return {};
  }
  // Entries from the 257th on are not read; the deck's upper bound follows the prizes kept, so it
  // cannot point past them.
  for (size_t i = 0; i < prizes->size() && i < 256; ++i) {
    const auto& p = (*prizes)[i];
    if (!p.is_object()) {
      top.Refuse(fmt::format("prizes[{}]", i), "is not an object", kFallback);
      return {};
    }
    JsonFields f(p, fmt::format("prizes[{}]", i), file, errors, kFallback);
    GachaponReward r;
    if (f.Require("type"))
      f.Choice("type", r.typeEquipment,
               {{"HAT", TypeEquipment::HAT}, {"SKIN", TypeEquipment::SKIN}, {"PET", TypeEquipment::PET}, {"SKILL", TypeEquipment::SKILL}});
    // The id is read only if the type was accepted, so a prize with a bad type brings no second
    // message about its id.
    if (f.refused() == 0 && f.Require("id")) f.Whole("id", r.id, 0, 999);
    if (f.refused() > 0) return {};
    out.listGachaponRewards.push_back(r);
  }
  const nlohmann::json* deck = top.Find("deck");
  if (!deck || !deck->is_array()) {
    top.Refuse("deck", "is not a list");
    return {};
  }
  // Highest valid deck entry: with 4 prizes it is 3.
  const int last = static_cast<int>(out.listGachaponRewards.size()) - 1;
  for (size_t k = 0; k < deck->size(); ++k) {
    int prize = 0;
    top.Whole("deck", k, prize, 0, last);
    if (top.refused() > 0) return {};
    out.listIndex.push_back(prize);
  }
  if (out.listIndex.size() < minDeck) {
    top.Refuse("deck", fmt::format("has {} entries, fewer than {}", out.listIndex.size(), minDeck));
    return {};
  }
  // Each prize index must occur somewhere in the deck: prizes 0 to 2 with the deck 0, 2, 2 are
  // refused for lacking 1.
  for (int id = 0; id <= last; ++id)
    if (std::find(out.listIndex.begin(), out.listIndex.end(), id) == out.listIndex.end()) {
      top.Refuse("deck", fmt::format("lacks prize {}", id));
      return {};
    }
  return out;
}

}  // namespace

GachaData GachaData::Parse(std::string_view text, std::string_view file, size_t minDeck, std::vector<std::string>& errors) {
  auto doc = DataTables::Parse(text, file, kFallback, errors);
  return doc ? Read(*doc, file, minDeck, errors) : GachaData{};
}

GachaData GachaData::Load(const std::filesystem::path& path, size_t minDeck, std::vector<std::string>& errors) {
  auto doc = DataTables::Read(path, kFallback, errors);
  return doc ? Read(*doc, path.string(), minDeck, errors) : GachaData{};
}
