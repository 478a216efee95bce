#pragma once
// The arena's final battle.
#include "engine/core/Behaviour.h"

class EndgameManager : public engine::Behaviour {
 public:
  bool isLevelBoss = false;
  // Every physics step in game: health bars and, in the arena, the enemies' movement.
  void UpdateIngame();
  // After a loss in the arena the enemies stop.
  void ChangeAnimLoseZombie();
  int stepsRun() const { return steps_; }

 private:
  int steps_ = 0;
};
