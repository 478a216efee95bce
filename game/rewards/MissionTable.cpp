/*
 * Builds the five mission rows by laying a JSON file over a built-in table. Load reads the file
 * and hands its text to Parse, which starts from BuiltIn and overwrites a field only when the new
 * value passes its check. The caller therefore gets five complete rows whatever the file holds,
 * with the problems listed in errors.
 */
#include "game/rewards/MissionTable.h"


#include <fmt/format.h>

#include "engine/platform/JsonLimits.h"

// Each row holds the title, the count needed, the coins and the video flag. A row's position ties
// it to its counter, so swapping two rows would put a title on another mission's count.
MissionTable::Rows MissionTable::BuiltIn() {
  return {{{"Collect 5 wins", 5, 100, false},
           {"Spin the wheel twice", 2, 100, false},
           {"Roll gachapon 3 times", 3, 150, false},
           {"Upgrade 3 times", 3, 150, false},
           {"Watch a video", 1, 200, true}}};
}

MissionTable::Rows MissionTable::Parse(std::string_view text, std::string_view file, std::vector<std::string>& errors) {
  Rows rows = BuiltIn();
  std::string why;
  auto doc = engine::JsonLimits::Parse(text, &why, 64 * 1024, 8);
  const nlohmann::json* list = nullptr;
  // The length is checked here so that the loop below can index five entries; a list of four or
  // six is refused whole.
  if (doc && doc->is_object())
    if (auto it = doc->find("missions"); it != doc->end() && it->is_array() && it->size() == 5) list = &*it;
  if (!list) {
    errors.push_back(fmt::format("{}: {}; the built-in missions are used", file, !doc ? why : "\"missions\" is not a list of 5"));
    return rows;
  }
  for (size_t n = 0; n < 5; ++n) {
    const auto& m = (*list)[n];
    MissionRow& row = rows[n];
    auto refuse = [&](const char* field, const char* what) { errors.push_back(fmt::format("{}: mission {}: \"{}\" {}; kept the built-in value", file, n, field, what)); };
    if (!m.is_object()) {
      refuse("(row)", "is not an object");
      // The whole built-in row stays.
      continue;
    }
    // A missing field keeps the built-in value without a message. The fields are judged one by
    // one, so a mission with a bad title can still take its new numNeed.
    if (auto it = m.find("title"); it != m.end()) {
      if (it->is_string() && it->get<std::string>().size() <= 64) row.title = it->get<std::string>();
      else refuse("title", "is not a text of at most 64 characters");
    }
    if (auto it = m.find("numNeed"); it != m.end()) {
      // Read as 64 bits before the cast, so a number too large for int fails the range test
      // instead of wrapping.
      if (it->is_number_integer() && it->get<int64_t>() >= 1 && it->get<int64_t>() <= 1000) row.numNeed = static_cast<int>(it->get<int64_t>());
      else refuse("numNeed", "is not a whole number from 1 to 1000");
    }
    if (auto it = m.find("numMoney"); it != m.end()) {
      if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 1000000) row.numMoney = static_cast<int>(it->get<int64_t>());
      else refuse("numMoney", "is not a whole number from 0 to 1000000");
    }
    if (auto it = m.find("isBtnVideo"); it != m.end()) {
      if (it->is_boolean()) row.isBtnVideo = it->get<bool>();
      else refuse("isBtnVideo", "is not true or false");
    }
  }
  return rows;
}

MissionTable::Rows MissionTable::Load(const std::filesystem::path& path, std::vector<std::string>& errors) {
  std::string text, why;
  if (!engine::JsonLimits::ReadFile(path, 64 * 1024, text, why)) {
    errors.push_back(why + "; the built-in missions are used");
    return BuiltIn();
  }
  return Parse(text, path.string(), errors);
}
