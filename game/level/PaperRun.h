#pragma once
// A level played on paper: the gates as the crowd manager applies them, walls killing the
// formation's columns they cover, bystanders joining. The generator keeps a level by it and
// the bot and the tools judge gates with it.
#include <cstdint>

#include "game/level/LevelFile.h"

struct LevelOutcome {
  bool win = false;
  int32_t count = 0;
  int32_t power = 0;
  float runSeconds = 0.0f;  // at the run speed, entry to the arena
};

class PaperRun {
 public:
  static constexpr float kRunSpeed = 0.3f;

  enum class Policy { Best, Careless };

  // The run from a crowd of `count` with `power`. Best steers to the gate that leaves the
  // most coins (8 a monster, 1 an hour) and away from walls; Careless never steers.
  static LevelOutcome Simulate(const LevelFile& level, Policy policy, int32_t count = 1, int32_t power = 0);

  // What a gate does to (count, power), as the gates and the crowd manager apply it.
  static void ApplyGate(const LevelGate& gate, int32_t& count, int32_t& power);
  // Coins the crowd is worth at the win, or a very low score when it is dead.
  static int64_t Score(int32_t count, int32_t power);
};
