/*
 * Turns JSON text into the rows of the reward track and falls back to a table in the code, so the
 * caller gets at least one row whatever happens. Load reads the file and hands its text to Parse.
 * Problems are appended to errors, which is not cleared here. Good rows keep the file's order and
 * refused ones leave no gap, so a position in the result can differ from the row number in a
 * message.
 */
#include "game/rewards/RewardTrackTable.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/platform/JsonLimits.h"

std::vector<RewardEndGame> RewardTrackTable::BuiltIn() {
  // The values are type, id, wins and replacement coins: the first row is hat 1 after 2 wins, or
  // 200 coins. The coins are 100 for each win in all six rows.
  return {{TypeEquipment::HAT, 1, 2, 200}, {TypeEquipment::SKIN, 1, 3, 300}, {TypeEquipment::PET, 1, 3, 300},
          {TypeEquipment::HAT, 2, 3, 300}, {TypeEquipment::SKIN, 2, 4, 400}, {TypeEquipment::PET, 2, 4, 400}};
}

std::vector<RewardEndGame> RewardTrackTable::Parse(std::string_view text, std::string_view file, std::vector<std::string>& errors) {
  std::string why;
  auto doc = engine::JsonLimits::Parse(text, &why, 64 * 1024, 8);
  const nlohmann::json* list = nullptr;
  // The list stays null for unreadable text, a root that is not an object, and a "track" that is
  // absent or not an array, so one check below covers them.
  if (doc && doc->is_object())
    if (auto it = doc->find("track"); it != doc->end() && it->is_array()) list = &*it;
  if (!list) {
    errors.push_back(fmt::format("{}: {}; the built-in track is used", file, !doc ? why : "\"track\" is not a list"));
    return BuiltIn();
  }
  std::vector<RewardEndGame> rows;
  // Rows past the first 256 are left out without a message.
  for (size_t i = 0; i < list->size() && i < 256; ++i) {
    const auto& r = (*list)[i];
    auto refuse = [&](const char* field, const char* what) { errors.push_back(fmt::format("{}: row {}: \"{}\" {}; row refused", file, i, field, what)); };
    if (!r.is_object()) {
      refuse("(row)", "is not an object");
      continue;
    }
    RewardEndGame row;
    auto type = r.find("type");
    // A missing or non-text type matches none of the names below, so the row is refused and get is
    // not called on a wrong type.
    const std::string t = type != r.end() && type->is_string() ? type->get<std::string>() : "";
    if (t == "HAT") row.Type = TypeEquipment::HAT;
    else if (t == "SKIN") row.Type = TypeEquipment::SKIN;
    else if (t == "PET") row.Type = TypeEquipment::PET;
    else {
      refuse("type", "is not HAT, SKIN or PET");
      continue;
    }
    bool ok = true;
    // `atLeastOne`: below 1 reads as 1 (a win count); otherwise below 0 refuses the row.
    auto number = [&](const char* field, int& out, bool atLeastOne) {
      auto it = r.find(field);
      // A missing field is no error; the row keeps its default.
      if (it == r.end()) return;
      if (!it->is_number_integer() || it->get<int64_t>() > 1000000 || (!atLeastOne && it->get<int64_t>() < 0)) {
        refuse(field, atLeastOne ? "is not a whole number up to 1000000" : "is not a whole number from 0 to 1000000");
        ok = false;
        return;
      }
      // A win count of 0 or -3 becomes 1, while an id of -3 was already refused above. The upper
      // limit was tested too, so the cast fits an int.
      out = static_cast<int>(atLeastOne ? std::max<int64_t>(it->get<int64_t>(), 1) : it->get<int64_t>());
    };
    number("id", row.Id, false);
    number("wins", row.NumberWin, true);
    number("coinReplace", row.NumberCoinReplace, false);
    // The three fields are checked even after one fails, so a single row can report several errors
    // before it is dropped.
    if (ok) rows.push_back(row);
  }
  if (rows.empty()) {
    errors.push_back(fmt::format("{}: no good row; the built-in track is used", file));
    return BuiltIn();
  }
  return rows;
}

std::vector<RewardEndGame> RewardTrackTable::Load(const std::filesystem::path& path, std::vector<std::string>& errors) {
  std::string text, why;
  if (!engine::JsonLimits::ReadFile(path, 64 * 1024, text, why)) {
    errors.push_back(why + "; the built-in track is used");
    return BuiltIn();
  }
  return Parse(text, path.string(), errors);
}
