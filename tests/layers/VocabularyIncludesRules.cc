// Must not compile: the vocabulary is the bottom of the game and sees no rule.
#include "game/vocab/Enums.h"
#include "game/rules/GateRule.h"
