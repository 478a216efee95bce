#pragma once
// The arena's final battle: starts the final-battle enemies when the crowd enters, moves them
// every physics step while the battle runs, reports the win when none is left and stops them
// after a loss. It also keeps every enemy health bar of the level (ZombieUis) up to date.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class EnemyMoveEnd;
class ZombieUI;

class EndgameManager : public engine::Behaviour {
 public:
  std::vector<engine::Ref<EnemyMoveEnd>> zombieEndgame;
  std::vector<engine::Ref<ZombieUI>> ZombieUis;
  engine::Ref<engine::Transform> targer1Door;  // gathering point the enemies head for first
  int32_t TypeEndgame = 0;
  bool isLevelBoss = false;
  std::vector<engine::Ref<engine::Transform>> targetBoss;

  // Live enemies start marching: chase speed 0.0015 on a boss level, 0.004 otherwise; "isRun".
  void StartZombieMove();
  // Every physics step in game: every live health bar; while the crowd is in the arena, every
  // live enemy moves.
  void UpdateIngame();
  // At every enemy death: while the crowd is in the arena, GameWin 0.01 s later when no
  // final-battle enemy is left by then. A crowd that died in the same step loses: the loss
  // check reports it, and the win waits for a live monster.
  void CheckWinGame();
  // At arena entry: the same check, for an arena whose enemies are all gone (or none were
  // placed) before the crowd came in, where no enemy death would run it.
  void CheckWinOnEntry() { CheckWinGame(); }
  // After a loss in the arena the live enemies stop running and drop their attack layer.
  void ChangeAnimLoseZombie();
  // Final-battle enemies that still have their mover and are not being destroyed. A dying
  // enemy removes its mover at once (DestroyImmediate), as a dying monster drops its
  // MonsterManager, so that the check 0.01 s later sees it dead even within the same frame.
  int LiveEnemies() const;

 private:
  static bool InArena();
};
