#pragma once
// Reads a level's JSON document into a LevelFile: every field's type and range, with unknown
// fields refused, through JsonFields. The first problem stops the reading; the checks that
// look at the level as a whole are LevelChecker's.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/level/LevelFile.h"

class LevelFileReader {
 public:
  // The first problem as "<file>: <field>: <reason>", or empty when `doc` was read into `out`.
  static std::string Read(const nlohmann::json& doc, std::string_view file, LevelFile& out);
};
