/*
 * Reads the seven daily coin amounts so that the caller gets a full table whatever the file holds.
 * Load reads the text, Parse lays the valid days over a copy of kBuiltIn, and both report problems
 * by appending to errors.
 */
#include "game/rewards/DailyRewardTable.h"


#include <fmt/format.h>

#include "engine/platform/JsonLimits.h"

std::array<int, 7> DailyRewardTable::Parse(std::string_view text, std::string_view file, std::vector<std::string>& errors) {
  std::array<int, 7> out = kBuiltIn;
  std::string why;
  auto doc = engine::JsonLimits::Parse(text, &why, 64 * 1024, 8);
  if (!doc || !doc->is_object()) {
    errors.push_back(fmt::format("{}: {}; the built-in days are used", file, doc ? "is not a JSON object" : why));
    return out;
  }
  auto it = doc->find("coins");
  // A list of another length is dropped whole, as the loop below reads exactly 7 places.
  if (it == doc->end() || !it->is_array() || it->size() != 7) {
    errors.push_back(fmt::format("{}: \"coins\" is not a list of 7 days; the built-in days are used", file));
    return out;
  }
  // Each day is judged alone: with -5 in third place, out[2] keeps 200 and the message names day
  // 3.
  for (size_t d = 0; d < 7; ++d) {
    const auto& v = (*it)[d];
    if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 1000000) out[d] = static_cast<int>(v.get<int64_t>());
    else errors.push_back(fmt::format("{}: day {}: \"coins\" is not a whole number from 0 to 1000000; kept {}", file, d + 1, out[d]));
  }
  return out;
}

std::array<int, 7> DailyRewardTable::Load(const std::filesystem::path& path, std::vector<std::string>& errors) {
  std::string text, why;
  if (!engine::JsonLimits::ReadFile(path, 64 * 1024, text, why)) {
    errors.push_back(why + "; the built-in days are used");
    return kBuiltIn;
  }
  return Parse(text, path.string(), errors);
}
