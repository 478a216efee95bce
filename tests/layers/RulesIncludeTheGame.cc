// Must not compile: the gate rules sit below the game and cannot reach its controller.
#include "game/rules/GateRule.h"
#include "game/control/GameManager.h"
