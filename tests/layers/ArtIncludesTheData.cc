// Must not compile: the look (icons, styles, materials) is below the data that names it.
#include "game/art/GameIcons.h"
#include "game/data/PlayerDataManager.h"
