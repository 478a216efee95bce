#pragma once
// Whether a level holds together once read: the road is smooth and long enough, every bend
// has its turn, everything stands on the road before the arena, rows leave time to steer,
// and the arena faces the crowd that comes into it.
#include <string>

#include "game/level/LevelFile.h"

class LevelChecker {
 public:
  // The first problem as "<field>: <reason>", or empty when the level is sound.
  static std::string Check(const LevelFile& L);
};
