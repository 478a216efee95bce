#pragma once
// The coins of the seven days of the daily gift, from assets/data/daily.json:
//   {"coins": [day 1, ..., day 7]}, whole numbers >= 0.
// A missing or unreadable file keeps the built-in table; a bad day is refused with a message
// naming the file, the day and the field, and keeps its built-in value.
// Read through DataTables (see there for what a file that does not read does).
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class DailyRewardTable {
 public:
  static constexpr std::array<int, 7> kBuiltIn{100, 150, 200, 300, 400, 500, 1000};
  static std::array<int, 7> Parse(std::string_view text, std::string_view file, std::vector<std::string>& errors);
  static std::array<int, 7> Load(const std::filesystem::path& path, std::vector<std::string>& errors);
};
