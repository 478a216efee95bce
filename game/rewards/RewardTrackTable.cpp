/*
 * Turns the JSON text of the end-of-level track into a list of reward rows. Parse starts from text
 * and Load from a path; both hand the parsed document to the same Read, which checks it row by row
 * and adds its complaints to the caller's errors. When the document does not parse, has no list or
 * yields no good row, BuiltIn supplies the result, so callers get a list with rows in it.
 */
#include "game/rewards/RewardTrackTable.h"

#include <algorithm>
#include <climits>

#include <fmt/format.h>

#include "game/data/DataTables.h"
#include "game/data/JsonFields.h"

namespace {

constexpr const char* kFallback = "the built-in track is used";

std::vector<RewardEndGame> Read(const nlohmann::json& doc, std::string_view file, std::vector<std::string>& errors) {
  JsonFields top(doc, "", file, errors, kFallback);
  const nlohmann::json* list = top.Find("track");
  if (!list || !list->is_array()) {
    top.Refuse("track", "is not a list");
    return RewardTrackTable::BuiltIn();
  }
  std::vector<RewardEndGame> rows;
  // Only the first 256 entries are looked at.
  for (size_t i = 0; i < list->size() && i < 256; ++i) {
    const auto& r = (*list)[i];
    if (!r.is_object()) {
      top.Refuse(fmt::format("track[{}]", i), "is not an object", "row refused");
      continue;
    }
    JsonFields f(r, fmt::format("track[{}]", i), file, errors, "row refused");
    RewardEndGame row;
    if (f.Require("type")) f.Choice("type", row.Type, {{"HAT", TypeEquipment::HAT}, {"SKIN", TypeEquipment::SKIN}, {"PET", TypeEquipment::PET}});
    f.Whole("id", row.Id, 0, 1000000);
    // A win count below one reads as one.
    f.Whole("wins", row.NumberWin, INT_MIN, 1000000);
    // The lower bound of INT_MIN lets zero and negative counts through the range check, so they
    // are raised here and do not cost the row: -4 becomes 1.
    row.NumberWin = std::max(row.NumberWin, 1);
    f.Whole("coinReplace", row.NumberCoinReplace, 0, 1000000);
    // f belongs to this row alone, so one bad field drops its row and leaves the others.
    if (f.refused() == 0) rows.push_back(row);
  }
  if (rows.empty()) {
    top.Refuse("track", "has no good row");
    return RewardTrackTable::BuiltIn();
  }
  return rows;
}

}  // namespace

std::vector<RewardEndGame> RewardTrackTable::BuiltIn() {
  return {{TypeEquipment::HAT, 1, 2, 200}, {TypeEquipment::SKIN, 1, 3, 300}, {TypeEquipment::PET, 1, 3, 300},
          {TypeEquipment::HAT, 2, 3, 300}, {TypeEquipment::SKIN, 2, 4, 400}, {TypeEquipment::PET, 2, 4, 400}};
}

std::vector<RewardEndGame> RewardTrackTable::Parse(std::string_view text, std::string_view file, std::vector<std::string>& errors) {
  auto doc = DataTables::Parse(text, file, kFallback, errors);
  return doc ? Read(*doc, file, errors) : BuiltIn();
}

std::vector<RewardEndGame> RewardTrackTable::Load(const std::filesystem::path& path, std::vector<std::string>& errors) {
  auto doc = DataTables::Read(path, kFallback, errors);
  return doc ? Read(*doc, path.string(), errors) : BuiltIn();
}
