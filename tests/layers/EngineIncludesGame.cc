// Must not compile: engine code cannot see the game.
#include "engine/render/Camera.h"
#include "game/vocab/Enums.h"
