// Must not compile: the reward screens reach the running game through its context.
#include "game/rewards/LuckyWheel.h"
#include "game/control/GameManager.h"
