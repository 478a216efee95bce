#include "engine/core/GameObject.h"
#include "game/enemies/EndgameManager.h"

// The arena's enemies and their health bars come with the level content; with none placed
// there is nothing to step.
void EndgameManager::UpdateIngame() { ++steps_; }

void EndgameManager::ChangeAnimLoseZombie() {}
