// Must not compile: the kit sits below the game's controller; what it needs is handed down.
#include "game/kit/GameContext.h"
#include "game/control/GameManager.h"
