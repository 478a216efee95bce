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
#include "game/level/PaperRun.h"

class LevelGenerator {
 public:
  static constexpr float kCarelessLosesFrom = 0.25f;
  static constexpr float kRunSpeed = PaperRun::kRunSpeed;
  static constexpr int kBossEvery = 5;  // normal levels 5, 10, 15... end with a boss

  using Policy = PaperRun::Policy;

  // `index` and `kind` are recorded in the level and name it ("level_007", "tutorial_1", "bonus_2").
  static LevelFile Generate(uint64_t seed, float difficulty, int32_t index, LevelType kind = LevelType::NormalLevel);
  // Whether normal level k has a key on the road: two levels in three from level 2 on, and
  // every boss level.
  static bool HoldsKey(int32_t k);
  // Difficulty of normal level k of n: rising steadily from 0.05 to 1.
  static float DifficultyOf(int32_t k, int32_t n);

  // The run on paper that judges the generated levels: PaperRun's, reached here by the tools
  // and tests that judge a level as the generator does.
  static LevelOutcome Simulate(const LevelFile& level, Policy policy, int32_t count = 1, int32_t power = 0) {
    return PaperRun::Simulate(level, policy, count, power);
  }
  static void ApplyGate(const LevelGate& gate, int32_t& count, int32_t& power) { PaperRun::ApplyGate(gate, count, power); }
  static int64_t Score(int32_t count, int32_t power) { return PaperRun::Score(count, power); }
};
