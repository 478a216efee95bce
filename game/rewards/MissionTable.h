#pragma once
// The five daily missions, from assets/data/missions.json:
//   {"missions": [{"title": text, "numNeed": >= 1, "numMoney": >= 0, "isBtnVideo": bool} x 5]}
// in the order of their counters ("MISSON0".."MISSON4"). A missing or unreadable file keeps the
// built-in table; a bad field is refused with a message naming the file, the mission and the
// field, and keeps its built-in value.
// Read through DataTables (see there for what a file that does not read does).
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct MissionRow {
  std::string title;
  int numNeed = 1;
  int numMoney = 0;
  bool isBtnVideo = false;
};

class MissionTable {
 public:
  using Rows = std::array<MissionRow, 5>;
  static Rows BuiltIn();
  static Rows Parse(std::string_view text, std::string_view file, std::vector<std::string>& errors);
  static Rows Load(const std::filesystem::path& path, std::vector<std::string>& errors);
};
