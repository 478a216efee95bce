// Compiles: the screens see the crowd, the data, the kit and the context below them.
#include "game/screens/UiController.h"
#include "game/crowd/PlayerController.h"
#include "game/data/PlayerDataManager.h"
#include "game/kit/GameContext.h"
