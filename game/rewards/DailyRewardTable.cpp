/*
 * Parse and Load both end in Read, which starts from the built-in table and overwrites the days
 * that pass. The caller therefore gets seven values whatever the input, and problems go to errors.
 */
#include "game/rewards/DailyRewardTable.h"

#include "game/data/DataTables.h"
#include "game/data/JsonFields.h"

namespace {

constexpr const char* kFallback = "the built-in days are used";

std::array<int, 7> Read(const nlohmann::json& doc, std::string_view file, std::vector<std::string>& errors) {
  std::array<int, 7> out = DailyRewardTable::kBuiltIn;
  JsonFields top(doc, "", file, errors, "kept the built-in value");
  const nlohmann::json* coins = top.Find("coins");
  // A list of any other length is refused whole: no day is taken from it.
  if (!coins || !coins->is_array() || coins->size() != out.size()) {
    top.Refuse("coins", "is not a list of 7 days", kFallback);
    return out;
  }
  // A bad day costs itself alone: with -5 for day 2, that day stays 150 and the rest are still
  // read.
  for (size_t d = 0; d < out.size(); ++d) top.Whole("coins", d, out[d], 0, 1000000);
  return out;
}

}  // namespace

std::array<int, 7> DailyRewardTable::Parse(std::string_view text, std::string_view file, std::vector<std::string>& errors) {
  auto doc = DataTables::Parse(text, file, kFallback, errors);
  return doc ? Read(*doc, file, errors) : kBuiltIn;
}

std::array<int, 7> DailyRewardTable::Load(const std::filesystem::path& path, std::vector<std::string>& errors) {
  auto doc = DataTables::Read(path, kFallback, errors);
  return doc ? Read(*doc, path.string(), errors) : kBuiltIn;
}
