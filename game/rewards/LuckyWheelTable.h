#pragma once
// The wheel's eight prizes from assets/data/wheel.json:
//   {"segments": [{"type": "GOLD"|"HAT"|"SKIN"|"PET", "id": >= 0, "amount": >= 0,
//                  "coinReplace": >= 0} x 8]}
// A bad row is refused with a message naming the file, the row and the field; a table that
// does not end with exactly eight good rows is refused whole (the wheel cannot show another
// count), and the wheel then does not spin. Optional free-reward milestones:
//   "milestones": [{"type": "HAT"|"SKIN"|"PET", "id": >= 0, "spins": >= 1}, ...]
// Read through DataTables (see there for what a file that does not read does).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataLuckyWheel.h"

class LuckyWheelTable {
 public:
  struct Table {
    std::vector<DataRewardLuckyWheel> segments;
    std::vector<RewardEndGame> milestones;
  };
  // Both lists from one reading of the file (through DataTables).
  static Table LoadTable(const std::filesystem::path& path, std::vector<std::string>& errors);
  static std::vector<DataRewardLuckyWheel> Parse(std::string_view text, std::string_view file, std::vector<std::string>& errors);
  static std::vector<DataRewardLuckyWheel> Load(const std::filesystem::path& path, std::vector<std::string>& errors);
  static std::vector<RewardEndGame> ParseMilestones(std::string_view text, std::string_view file, std::vector<std::string>& errors);
};
