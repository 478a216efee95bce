// Must not compile: the screen controller opens the reward screens through the screen base.
#include "game/screens/UiController.h"
#include "game/rewards/ShopCharacter.h"
