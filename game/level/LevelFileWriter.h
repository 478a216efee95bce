#pragma once
// A level in its file form, with numbers rounded to four places; LevelFile::Parse reads it
// back to an equal level.
#include <string>

#include "game/level/LevelFile.h"

class LevelFileWriter {
 public:
  static std::string ToJson(const LevelFile& L);
};
