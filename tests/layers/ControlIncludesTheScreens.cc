// Compiles: the controller sits above the screens and the crowd it drives.
#include "game/control/GameManager.h"
#include "game/screens/UiController.h"
#include "game/crowd/PlayerController.h"
