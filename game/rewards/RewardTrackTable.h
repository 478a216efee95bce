#pragma once
// The end-of-level track from assets/data/reward_track.json:
//   {"track": [{"type": "HAT"|"SKIN"|"PET", "id": >= 0, "wins": >= 1, "coinReplace": >= 0}, ...]}
// A bad row is refused with a message naming the file, the row and the field (a row asking for
// fewer than one win is read as one); with no good row the built-in track is used.
// Read through DataTables (see there for what a file that does not read does).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/RewardEndGame.h"

class RewardTrackTable {
 public:
  static std::vector<RewardEndGame> BuiltIn();
  static std::vector<RewardEndGame> Parse(std::string_view text, std::string_view file, std::vector<std::string>& errors);
  static std::vector<RewardEndGame> Load(const std::filesystem::path& path, std::vector<std::string>& errors);
};
