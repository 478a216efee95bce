// Compiles: the rules see their own folder and the vocabulary they link.
#include "game/rules/GateRule.h"
#include "game/vocab/Saturating.h"
