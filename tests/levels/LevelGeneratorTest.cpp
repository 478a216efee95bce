// Generated levels: repeatable, sound, and judged by the paper runs; gate arithmetic as the
// crowd manager applies it; the committed level files.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <set>

#include <fmt/format.h>

#include "game/level/LevelFile.h"
#include "game/level/LevelGenerator.h"
#include "game/rules/GateRule.h"

namespace {

using Policy = LevelGenerator::Policy;


TEST(LevelGenerator, SameSeedSameLevelOtherSeedOtherRoad) {
  LevelFile a = LevelGenerator::Generate(99, 0.5f, 7), b = LevelGenerator::Generate(99, 0.5f, 7);
  EXPECT_EQ(a.ToJson(), b.ToJson());
  LevelFile c = LevelGenerator::Generate(100, 0.5f, 7);
  EXPECT_NE(a.ToJson(), c.ToJson());
}

// Across seeds and difficulties: every level is sound, the best run wins, and from the
// threshold on the careless run loses.
TEST(LevelGenerator, LevelsAreSoundWinnableAndPunishCarelessness) {
  for (uint64_t seed : {1ull, 7ull, 123456789ull}) {
    for (float d : {0.0f, 0.2f, 0.25f, 0.5f, 0.8f, 1.0f}) {
      LevelFile L = LevelGenerator::Generate(seed, d, 5);
      SCOPED_TRACE(testing::Message() << "seed " << seed << " difficulty " << d);
      EXPECT_EQ(L.Check(), "");
      std::string error;
      EXPECT_TRUE(LevelFile::Parse(L.ToJson(), "gen.json", &error)) << error;
      float run = L.arena.at / LevelGenerator::kRunSpeed;
      EXPECT_GE(run, 35.0f);
      EXPECT_LE(run, 70.0f);
      for (size_t i = 1; i < L.rows.size(); ++i) EXPECT_GE(L.rows[i].at - L.rows[i - 1].at, 1.5f - 1e-4f);
      auto good = LevelGenerator::Simulate(L, Policy::Best), careless = LevelGenerator::Simulate(L, Policy::Careless);
      EXPECT_TRUE(good.win);
      if (d >= LevelGenerator::kCarelessLosesFrom) {
        EXPECT_FALSE(careless.win);
      }
      EXPECT_LT(LevelGenerator::Score(careless.count, careless.power), LevelGenerator::Score(good.count, good.power));
    }
  }
}

// What the generator places beyond gates: never a gate worth nothing (not even as a
// temptation), a key in the levels that hold one, and stop lines where ninjas chase.
TEST(LevelGenerator, NoGateWorthNothingKeysWhereDueStopLinesWhereNinjasRun) {
  int stopLines = 0;
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    const int index = static_cast<int>(seed) + 1;
    const float d = 0.05f + 0.95f * static_cast<float>(seed - 1) / 23.0f;
    LevelFile L = LevelGenerator::Generate(seed, d, index);
    SCOPED_TRACE(testing::Message() << "seed " << seed << " level " << index);
    for (const auto& row : L.rows)
      for (const auto& g : row.gates) EXPECT_FALSE(GateRule::DoesNothing(g.kind, g.sign, g.number)) << SignText(g.sign) << g.number;
    EXPECT_EQ(L.keys.size(), LevelGenerator::HoldsKey(index) ? 1u : 0u);
    for (const auto& w : L.enemyWalls) {
      if (w.tag != "WallStopZombie") continue;
      ++stopLines;
      // Ninjas that chase stand beyond it, woken before the crowd reaches it.
      bool chaser = false;
      for (const auto& e : L.enemies) chaser |= e.type == TypeEnemy::NINJA && e.wake >= 0 && e.at > w.at && L.wakes[static_cast<size_t>(e.wake)].at < w.at;
      EXPECT_TRUE(chaser) << "a stop line at " << w.at << " with no ninja chasing through it";
    }
  }
  EXPECT_GT(stopLines, 0);
  for (LevelType kind : {LevelType::Tutorial, LevelType::Bonus}) EXPECT_TRUE(LevelGenerator::Generate(5, 0.1f, 2, kind).keys.empty());
}

TEST(LevelGenerator, PaperRunKillsTheColumnsAWallCovers) {
  std::string error;
  LevelFile L;
  L.waypoints = {{0, 0, 0}, {0, 0, 8}};
  L.arena.at = 6.0f;
  L.walls.push_back({2.0f, 0.0f, 0.16f});
  ASSERT_EQ(L.Check(), "");
  // Five monsters stand in columns -1, 0, 0, 0, 1 at spacing 0.08: the wall covers them all.
  EXPECT_FALSE(LevelGenerator::Simulate(L, Policy::Careless, 5, 0).win);
  // Steering as far as the limit allows leaves one column under the wall.
  auto best = LevelGenerator::Simulate(L, Policy::Best, 5, 0);
  EXPECT_EQ(best.count, 4);
  // One monster steers clear entirely.
  EXPECT_EQ(LevelGenerator::Simulate(L, Policy::Best, 1, 0).count, 1);
  EXPECT_FALSE(LevelGenerator::Simulate(L, Policy::Careless, 1, 0).win);
}

// A block of enemies dies to the first volley of a standing crowd; waves far enough apart to
// arrive one after another make a fight of it. The march covers 0.35 a second, the boss's 0.15.
TEST(LevelGenerator, FinalBattleComesInWavesAndTheBossFromFarBack) {
  for (float d : {0.05f, 0.4f, 1.0f}) {
    SCOPED_TRACE(testing::Message() << "difficulty " << d);
    LevelFile L = LevelGenerator::Generate(3, d, 7);
    std::set<float> depths;
    for (const auto& e : L.arena.enemies) depths.insert(e.z);
    ASSERT_EQ(depths.size(), 3u);
    // Each wave at least 3 s of march behind the one before it, and no wave left empty.
    for (auto it = std::next(depths.begin()); it != depths.end(); ++it) EXPECT_GE(*it - *std::prev(it), 0.35f * 3.0f);
    for (float z : depths) {
      int inWave = 0;
      for (const auto& e : L.arena.enemies) inWave += e.z == z ? 1 : 0;
      EXPECT_GE(inWave, static_cast<int>(L.arena.enemies.size()) / 3);
    }
    LevelFile boss = LevelGenerator::Generate(3, d, 10);
    ASSERT_EQ(boss.arena.enemies.size(), 1u);
    EXPECT_GE(boss.arena.enemies[0].z - boss.arena.monsterMove.z, 0.15f * 5.0f);
  }
}

TEST(LevelFiles, CommittedLevelsAreSoundDistinctAndRising) {
  const std::filesystem::path dir = std::filesystem::path(HD_SOURCE_DIR) / "assets/levels";
  ASSERT_TRUE(std::filesystem::is_directory(dir));
  std::vector<std::string> names = {"tutorial_1.json", "bonus_1.json", "bonus_2.json"};
  for (int k = 1; k <= 50; ++k) names.push_back(fmt::format("level_{:03}.json", k));
  std::set<std::string> roads;
  float lastDifficulty = -1.0f;
  int carelessLosses = 0;
  for (const auto& name : names) {
    std::string error;
    auto L = LevelFile::Load((dir / name).string(), &error);
    ASSERT_TRUE(L) << error;
    std::string road;
    for (const auto& w : L->waypoints) road += fmt::format("{:.2f},{:.2f};", w.x, w.z);
    EXPECT_TRUE(roads.insert(road).second) << name << " repeats a road";
    EXPECT_TRUE(LevelGenerator::Simulate(*L, Policy::Best).win) << name;
    if (L->kind == LevelType::NormalLevel) {
      EXPECT_GT(L->difficulty, lastDifficulty) << name;
      lastDifficulty = L->difficulty;
      carelessLosses += LevelGenerator::Simulate(*L, Policy::Careless).win ? 0 : 1;
    }
  }
  EXPECT_GE(carelessLosses, 38);
}

}  // namespace
