// Must not compile: the data tables know nothing of the crowd that reads them.
#include "game/data/PlayerDataManager.h"
#include "game/crowd/PlayerController.h"
