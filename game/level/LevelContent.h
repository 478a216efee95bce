#pragma once
// Sits on a built level's "Map" root: the level file it came from and the objects built from
// it, for whoever needs to read the road ahead (the autoplay bot, tests, tools).
#include "engine/core/Component.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelFile.h"

class LevelContent : public engine::Component {
 public:
  LevelFile level;
  LevelObjects objects;
};
