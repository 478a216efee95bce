/*
 * Builds the gachapon's prize list and deck from JSON, all or nothing. Load reads the file; Parse
 * checks the prizes first and then the deck, whose entries are positions in the prize list. The
 * first fault found gives an empty GachaData and one message in errors, so the caller never gets
 * half a table.
 */
#include "game/rewards/GachaData.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/platform/JsonLimits.h"

GachaData GachaData::Parse(std::string_view text, std::string_view file, size_t minDeck, std::vector<std::string>& errors) {
  std::string why;
  auto doc = engine::JsonLimits::Parse(text, &why, 64 * 1024, 8);
  auto refuse = [&](const std::string& what) {
    errors.push_back(fmt::format("{}: {}; the gachapon does not roll", file, what));
    return GachaData{};
  };
  if (!doc || !doc->is_object()) return refuse(doc ? "is not a JSON object" : why);
  GachaData out;
  auto prizes = doc->find("prizes");
  if (prizes == doc->end() || !prizes->is_array() || prizes->empty()) return refuse("\"prizes\" is not a list of prizes");
  // Prizes past the first 256 are not read, so a deck entry of 256 or more is refused below.
  for (size_t i = 0; i < prizes->size() && i < 256; ++i) {
    const auto& p = (*prizes)[i];
    // The order of the && tests matters: object, presence and type come before the read, so a
    // malformed prize reaches a refusal below instead of making get throw.
    const std::string t = p.is_object() && p.contains("type") && p["type"].is_string() ? p["type"].get<std::string>() : "";
    const bool idOk = p.is_object() && p.contains("id") && p["id"].is_number_integer() && p["id"].get<int64_t>() >= 0 && p["id"].get<int64_t>() < 1000;
    GachaponReward r;
    if (t == "HAT") r.typeEquipment = TypeEquipment::HAT;
    else if (t == "SKIN") r.typeEquipment = TypeEquipment::SKIN;
    else if (t == "PET") r.typeEquipment = TypeEquipment::PET;
    else if (t == "SKILL") r.typeEquipment = TypeEquipment::SKILL;
    else return refuse(fmt::format("prize {}: \"type\" is not HAT, SKIN, PET or SKILL", i));
    if (!idOk) return refuse(fmt::format("prize {}: \"id\" is not a whole number from 0 to 999", i));
    r.id = static_cast<int>(p["id"].get<int64_t>());
    out.listGachaponRewards.push_back(r);
  }
  auto deck = doc->find("deck");
  if (deck == doc->end() || !deck->is_array()) return refuse("\"deck\" is not a list");
  for (const auto& d : *deck) {
    // With 3 prizes, entries 0 to 2 pass and 3 is refused, so each stored entry can index
    // listGachaponRewards.
    if (!d.is_number_integer() || d.get<int64_t>() < 0 || d.get<int64_t>() >= static_cast<int64_t>(out.listGachaponRewards.size()))
      return refuse("\"deck\" holds an entry that is no prize");
    out.listIndex.push_back(static_cast<int>(d.get<int64_t>()));
  }
  if (out.listIndex.size() < minDeck) return refuse(fmt::format("\"deck\" has {} entries, fewer than {}", out.listIndex.size(), minDeck));
  // Here id is a position in the list, not the prize's own id member. Repeats are allowed but gaps
  // are not: 3 prizes with the deck 0, 1, 1, 0 are refused for lacking prize 2.
  for (int id = 0; id < static_cast<int>(out.listGachaponRewards.size()); ++id)
    if (std::find(out.listIndex.begin(), out.listIndex.end(), id) == out.listIndex.end()) return refuse(fmt::format("\"deck\" lacks prize {}", id));
  return out;
}

GachaData GachaData::Load(const std::filesystem::path& path, size_t minDeck, std::vector<std::string>& errors) {
  std::string text, why;
  if (!engine::JsonLimits::ReadFile(path, 64 * 1024, text, why)) {
    errors.push_back(why + "; the gachapon does not roll");
    return {};
  }
  return Parse(text, path.string(), minDeck, errors);
}
