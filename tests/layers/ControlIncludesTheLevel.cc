// Must not compile: the level files are read above the controller that plays them.
#include "game/control/GameManager.h"
#include "game/level/LevelLoader.h"
