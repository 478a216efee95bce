#pragma once
// Builds levels from a seed and a difficulty, and plays a level on paper to judge it.
//
// A generated road runs 12 to 20 units (40 to 65 s at the run speed of 0.3), bends by right
// angles (never back towards the camera, so it cannot cross itself) and ends straight in the
// arena. Gate rows stand 1.5 units or more apart, out of the turns. Harder levels bring more
// pairs with a bad side, heavier losses, deadly walls nearer the middle and tempting gates
// that are worth less than they read (+5400 SECONDS is 1 hour), never a gate worth nothing.
// Chasers may meet a stop line ("WallStopZombie") on their way; most levels hold a key.
//
// A generated level is kept only when the paper run with the best choices wins, and, from
// difficulty kCarelessLosesFrom on, the careless run loses: it never steers, so it goes through
// whatever stands in the middle, and of a pair whose gates it both touches it is granted the
// better one (which one a crowd touches first is up to the contacts). Otherwise the generator draws again from
// the next sub-seed, so the same seed and difficulty always give the same level.
#include <cstdint>
#include <string>

#include "game/level/LevelFile.h"

struct LevelOutcome {
  bool win = false;
  int32_t count = 0;
  int32_t power = 0;
  float runSeconds = 0.0f;  // at the run speed, entry to the arena
};

class LevelGenerator {
 public:
  static constexpr float kCarelessLosesFrom = 0.25f;
  static constexpr float kRunSpeed = 0.3f;
  static constexpr int kBossEvery = 5;  // normal levels 5, 10, 15... end with a boss

  enum class Policy { Best, Careless };

  // `index` and `kind` are recorded in the level and name it ("level_007", "tutorial_1", "bonus_2").
  static LevelFile Generate(uint64_t seed, float difficulty, int32_t index, LevelType kind = LevelType::NormalLevel);
  // Whether normal level k has a key on the road: two levels in three from level 2 on, and
  // every boss level.
  static bool HoldsKey(int32_t k);
  // Difficulty of normal level k of n: rising steadily from 0.05 to 1.
  static float DifficultyOf(int32_t k, int32_t n);

  // The run on paper from a crowd of `count` with `power`: gates as the crowd manager applies
  // them, walls killing the formation columns they cover, bystanders joining. Best steers to
  // the gate that leaves the most coins (8 a monster, 1 an hour) and away from walls.
  static LevelOutcome Simulate(const LevelFile& level, Policy policy, int32_t count = 1, int32_t power = 0);

  // What a gate does to (count, power), as the gates and the crowd manager apply it.
  static void ApplyGate(const LevelGate& gate, int32_t& count, int32_t& power);
  // Coins the crowd is worth at the win, or a very low score when it is dead.
  static int64_t Score(int32_t count, int32_t power);
};
