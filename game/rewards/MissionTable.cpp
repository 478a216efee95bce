/*
 * Supplies the five daily missions, from JSON where it is good and from the built-in table
 * elsewhere. Parse and Load differ only in where the document comes from; both pass it to Read, so
 * a full set of five rows comes back even when nothing could be read.
 */
#include "game/rewards/MissionTable.h"

#include <fmt/format.h>

#include "game/data/DataTables.h"
#include "game/data/JsonFields.h"

namespace {

constexpr const char* kFallback = "the built-in missions are used";

MissionTable::Rows Read(const nlohmann::json& doc, std::string_view file, std::vector<std::string>& errors) {
  MissionTable::Rows rows = MissionTable::BuiltIn();
  JsonFields top(doc, "", file, errors, kFallback);
  const nlohmann::json* list = top.Find("missions");
  // The count must match exactly, since a row is tied to its mission by position alone.
  if (!list || !list->is_array() || list->size() != rows.size()) {
    top.Refuse("missions", "is not a list of 5");
    return rows;
  }
  for (size_t n = 0; n < rows.size(); ++n) {
    const auto& m = (*list)[n];
    constexpr const char* kKept = "kept the built-in value";
    if (!m.is_object()) {
      top.Refuse(fmt::format("missions[{}]", n), "is not an object", kKept);
      continue;
    }
    // The row already holds its built-in values and each field is judged alone: a numNeed of 0 in
    // missions[2] is refused and stays 3, while a good title beside it is taken.
    MissionRow& row = rows[n];
    JsonFields f(m, fmt::format("missions[{}]", n), file, errors, kKept);
    f.Text("title", row.title, nullptr, nullptr, 64);
    f.Whole("numNeed", row.numNeed, 1, 1000);
    f.Whole("numMoney", row.numMoney, 0, 1000000);
    f.Flag("isBtnVideo", row.isBtnVideo);
  }
  return rows;
}

}  // namespace

MissionTable::Rows MissionTable::BuiltIn() {
  // The counts are also written out in the titles, so change numNeed and title together.
  return {{{"Collect 5 wins", 5, 100, false},
           {"Spin the wheel twice", 2, 100, false},
           {"Roll gachapon 3 times", 3, 150, false},
           {"Upgrade 3 times", 3, 150, false},
           {"Watch a video", 1, 200, true}}};
}

MissionTable::Rows MissionTable::Parse(std::string_view text, std::string_view file, std::vector<std::string>& errors) {
  auto doc = DataTables::Parse(text, file, kFallback, errors);
  return doc ? Read(*doc, file, errors) : BuiltIn();
}

MissionTable::Rows MissionTable::Load(const std::filesystem::path& path, std::vector<std::string>& errors) {
  auto doc = DataTables::Read(path, kFallback, errors);
  return doc ? Read(*doc, path.string(), errors) : BuiltIn();
}
