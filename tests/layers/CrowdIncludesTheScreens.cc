// Must not compile: the crowd sits below the screens; it reaches the steering hint through
// the game's context.
#include "game/crowd/CharacterMovement.h"
#include "game/screens/UiController.h"
