#include "game/level/LevelGenerator.h"

#include "game/rules/GateRule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/path/SplinePath.h"

namespace {

// SplitMix64: the same numbers on every platform and library (the standard distributions
// are not specified bit for bit).
class Draw {
 public:
  explicit Draw(uint64_t seed) : s_(seed) {}
  uint64_t Next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }
  bool Chance(float p) { return Unit() < p; }

 private:
  uint64_t s_;
};

// The final battle's depth: the march covers 0.35 a second (the boss's 0.15), so each wave
// arrives some 3.4 s after the one before it.
constexpr int kWaves = 3;
constexpr float kFirstWaveZ = 1.3f, kWaveGap = 1.2f;
constexpr float kBossZ = 1.9f, kBossDepth = 0.8f;

}  // namespace

bool LevelGenerator::HoldsKey(int32_t k) { return k >= 2 && (k % 3 != 0 || k % kBossEvery == 0); }

float LevelGenerator::DifficultyOf(int32_t k, int32_t n) {
  if (n <= 1) return 0.05f;
  return 0.05f + 0.95f * static_cast<float>(std::clamp(k, 1, n) - 1) / static_cast<float>(n - 1);
}

namespace {

LevelGate CountGood(Draw& r, float d) {
  LevelGate g;
  g.kind = TypeDoor::MONSTER;
  if (r.Chance(0.25f + 0.15f * d)) {
    g.sign = GateRule::kTimes;
    g.number = r.Chance(0.8f) ? 2 : 3;
  } else {
    g.sign = GateRule::kPlus;
    g.number = r.Int(2, 5 + static_cast<int>(6 * d));
  }
  return g;
}

LevelGate CountBad(Draw& r, float d) {
  LevelGate g;
  g.kind = TypeDoor::MONSTER;
  if (d > 0.5f && r.Chance(0.3f)) {
    g.sign = GateRule::kDivide;
    g.number = r.Chance(0.7f) ? 2 : 3;
  } else {
    g.sign = GateRule::kMinus;
    g.number = r.Int(2 + static_cast<int>(6 * d), 4 + static_cast<int>(22 * d));
  }
  return g;
}

LevelGate PowerGood(Draw& r, float d, int index) {
  LevelGate g;
  int scale = 1 + index / 8;  // the numbers grow with the level
  switch (r.Int(0, 3)) {
    case 0:
      g.kind = TypeDoor::SECONDS;
      g.sign = GateRule::kPlus;
      g.number = 3600 * r.Int(2, 3 + 2 * scale);
      break;
    case 1:
      g.kind = TypeDoor::MINUTES;
      g.sign = GateRule::kPlus;
      g.number = 60 * r.Int(3, 6 + 3 * scale);
      break;
    case 2:
      g.kind = TypeDoor::HOURS;
      g.sign = GateRule::kPlus;
      g.number = r.Int(3, 6 + 4 * scale);
      break;
    default:
      g.kind = static_cast<TypeDoor>(r.Int(0, 2));
      g.sign = GateRule::kTimes;
      g.number = 2;
      break;
  }
  (void)d;
  return g;
}

// Reads big, is worth little: a number in the thousands of seconds or the hundreds of
// minutes that comes to one hour. Never less than an hour: a gate worth nothing is a lie.
LevelGate PowerTempting(Draw& r) {
  LevelGate g;
  g.sign = GateRule::kPlus;
  if (r.Chance(0.5f)) {
    g.kind = TypeDoor::SECONDS;
    g.number = 3600 + 600 * r.Int(2, 5);  // 4800..6600 seconds: 1 hour
  } else {
    g.kind = TypeDoor::MINUTES;
    g.number = 60 + 5 * r.Int(4, 11);  // 80..115 minutes: 1 hour
  }
  return g;
}

LevelGate PowerBad(Draw& r, float d, int index) {
  LevelGate g;
  if (d > 0.4f && r.Chance(0.35f)) {
    g.kind = static_cast<TypeDoor>(r.Int(0, 2));
    g.sign = GateRule::kDivide;
    g.number = 2;
  } else {
    g.kind = TypeDoor::HOURS;
    g.sign = GateRule::kMinus;
    g.number = r.Int(2, 4 + 2 * (1 + index / 8));
  }
  return g;
}

LevelGateRow MakePair(Draw& r, float d, int index, float at) {
  LevelGateRow row;
  row.at = at;
  row.pair = true;
  LevelGate a, b;
  float badChance = 0.15f + 0.7f * d;
  int shape = r.Int(0, 9);
  if (shape < 4) {  // monsters against monsters
    a = CountGood(r, d);
    b = r.Chance(badChance) ? CountBad(r, d) : CountGood(r, d);
  } else if (shape < 7) {  // hours against hours
    a = PowerGood(r, d, index);
    b = r.Chance(badChance) ? PowerBad(r, d, index) : (r.Chance(0.5f) ? PowerTempting(r) : PowerGood(r, d, index));
  } else {  // monsters against hours: which is worth more depends on the crowd
    a = r.Chance(badChance) ? CountBad(r, d) : CountGood(r, d);
    b = r.Chance(0.4f) ? PowerTempting(r) : PowerGood(r, d, index);
  }
  if (r.Chance(0.5f)) std::swap(a, b);
  float half = 0.11f + r.Range(-0.01f, 0.02f);
  a.x = -half;
  b.x = half;
  row.gates = {a, b};
  row.rearmAt = at + 0.45f;
  return row;
}

LevelGateRow MakeSingle(Draw& r, float d, int index, float at) {
  LevelGateRow row;
  row.at = at;
  LevelGate g;
  int shape = r.Int(0, 9);
  if (shape < 3) {
    g.kind = TypeDoor::FIRE_RATE;
    g.sign = GateRule::kTimes;
    g.number = 2;
  } else if (shape < 6) {
    g = r.Chance(0.5f) ? CountGood(r, d) : PowerGood(r, d, index);
  } else {
    g = r.Chance(0.6f) ? CountBad(r, d) : PowerBad(r, d, index);
  }
  bool good = !(g.sign == GateRule::kMinus || g.sign == GateRule::kDivide);
  if (good) {
    // Good single gates slide: catching them takes steering.
    g.x = r.Range(-0.05f, 0.05f);
    g.slideSpeed = r.Range(0.08f, 0.12f + 0.2f * d) * (r.Chance(0.5f) ? -1.0f : 1.0f);
    g.eased = r.Chance(0.3f);
  } else {
    // Bad ones stand in the careless path or beside it, still and avoidable.
    g.x = r.Chance(0.4f + 0.4f * d) ? r.Range(-0.03f, 0.03f) : r.Range(0.1f, 0.18f) * (r.Chance(0.5f) ? -1.0f : 1.0f);
  }
  row.gates = {g};
  return row;
}

struct Road {
  std::vector<engine::Vector3> waypoints;
  std::vector<LevelTurn> turns;
  float arenaAt = 0.0f;
  int layout = 0;
};

// Straight legs joined by right-angle bends. Each bend is two waypoints 0.5 either side of the
// corner, so the spline rounds it tightly and the legs stay straight.
Road MakeRoad(Draw& r, float runLength, int bends) {
  Road road;
  engine::Vector3 pos(0, 0, 0), dir(0, 0, 1);
  road.waypoints.push_back(pos);
  const float arenaLeg = 3.0f;  // last straight: approach, arena entry and floor
  float remaining = runLength;
  std::vector<float> legs;
  for (int i = 0; i <= bends; ++i) {
    float share = remaining / static_cast<float>(bends + 1 - i);
    float leg = i == bends ? remaining : std::max(3.0f, share * r.Range(0.75f, 1.25f));
    leg = std::min(leg, remaining - 3.0f * static_cast<float>(bends - i));
    legs.push_back(leg);
    remaining -= leg;
  }
  legs.back() += arenaLeg;
  engine::SplinePath probe;
  for (size_t i = 0; i < legs.size(); ++i) {
    if (i + 1 < legs.size()) {
      engine::Vector3 corner = pos + dir * legs[i];
      engine::Vector3 next;
      if (dir.z > 0.5f)
        next = r.Chance(0.5f) ? engine::Vector3(1, 0, 0) : engine::Vector3(-1, 0, 0);
      else
        next = engine::Vector3(0, 0, 1);
      road.waypoints.push_back(corner - dir * 0.5f);
      road.waypoints.push_back(corner + next * 0.5f);
      pos = corner;
      dir = next;
    } else {
      pos = pos + dir * legs[i];
      road.waypoints.push_back(pos);
    }
  }
  probe.SetWaypoints(road.waypoints);
  for (size_t w = 1; w + 1 < road.waypoints.size(); w += 2) {
    LevelTurn t;
    t.rotateAt = probe.DistanceAtWaypoint(w) - 0.3f;
    t.doneAt = probe.DistanceAtWaypoint(w + 1) + 0.3f;
    road.turns.push_back(t);
  }
  road.arenaAt = probe.length() - 1.6f;
  road.layout = dir.z > 0.5f ? 0 : dir.x > 0.5f ? 1 : 2;
  return road;
}

bool InTurn(const std::vector<LevelTurn>& turns, float at, float margin) {
  for (const auto& t : turns)
    if (at >= t.rotateAt - margin && at <= t.doneAt + margin) return true;
  return false;
}

// The final battle: enemies in three waves up to five abreast (more and tougher with
// difficulty), each wave deeper in the arena so that they arrive one after another: a block
// of them would die to a standing crowd's first volley. Or the boss alone, far back so that its
// slow approach makes a long fight (further back with difficulty), with its aim points on
// chest and head.
void ArenaEnemies(Draw& r, LevelFile& L, float d, bool tutorial) {
  LevelArena& a = L.arena;
  a.enemies.clear();
  if (a.boss) {
    LevelEnemySlot boss;
    boss.type = TypeEnemy::BIG;
    boss.x = 0.0f;
    boss.z = kBossZ + kBossDepth * d;
    boss.health = 400 + static_cast<int>(d * 1400.0f);
    boss.aims = {{0.0f, 0.12f, 0.02f}, {0.0f, 0.19f, 0.02f}};
    a.enemies.push_back(boss);
    return;
  }
  const int n = tutorial ? 2 : 3 + static_cast<int>(d * 12.0f);
  const int waves = tutorial ? 1 : std::min(n, kWaves);
  const float zoneHalf = std::min(a.monsterMove.width, a.monsterFind.width) * 0.5f - 0.02f;
  auto waveOf = [&](int i) { return i * waves / n; };
  for (int i = 0; i < n; ++i) {
    LevelEnemySlot e;
    const int wave = waveOf(i);
    int first = i, inWave = 0;
    while (first > 0 && waveOf(first - 1) == wave) --first;
    while (first + inWave < n && waveOf(first + inWave) == wave) ++inWave;
    const int slot = i - first;
    e.x = std::clamp((static_cast<float>(slot) - 0.5f * static_cast<float>(inWave - 1)) * 0.085f + r.Range(-0.015f, 0.015f), -zoneHalf, zoneHalf);
    e.z = tutorial ? 1.12f : kFirstWaveZ + kWaveGap * static_cast<float>(wave);
    e.health = tutorial ? 20 : 30 + 10 * static_cast<int>(d * 5.0f);
    a.enemies.push_back(e);
  }
}

bool Clear(const LevelFile& L, float at, float margin) {
  for (const auto& row : L.rows)
    if (std::fabs(row.at - at) < std::max(margin, 0.3f)) return false;
  for (const auto& w : L.walls)
    if (std::fabs(w.at - at) < margin) return false;
  for (const auto& p : L.people)
    if (std::fabs(p.at - at) < margin) return false;
  for (const auto& t : L.traps)
    if (std::fabs(t.at - at) < margin) return false;
  for (const auto& e : L.enemies)
    if (std::fabs(e.at - at) < margin) return false;
  return true;
}

// Enemies standing in a loose group across the road, with a barrel among them at times.
void EnemyGroup(Draw& r, LevelFile& L, float d, float at, bool easy) {
  const size_t first = L.enemies.size();
  const int n = easy ? r.Int(1, 2) : r.Int(2, 3 + static_cast<int>(d * 4.0f));
  const float half = L.roadHalfWidth - 0.05f;
  const bool chasers = !easy && d > 0.3f && r.Chance(0.25f + 0.4f * d);
  int wake = -1;
  if (chasers && at - 0.7f > 0.6f) {
    L.wakes.push_back({at - 0.7f});
    wake = static_cast<int>(L.wakes.size()) - 1;
  }
  // Early on a group stands to one side, leaving a way past for a crowd too small to shoot
  // it down; later groups spread across the road.
  const bool spread = !easy && r.Chance(std::clamp(d * 1.5f - 0.2f, 0.0f, 0.8f));
  const float side = r.Chance(0.5f) ? -1.0f : 1.0f;
  for (int i = 0; i < n; ++i) {
    LevelRoadEnemy e;
    e.at = at + r.Range(-0.05f, 0.05f);
    if (spread)
      e.x = -half + 2.0f * half * (static_cast<float>(i) + 0.5f) / static_cast<float>(n) + r.Range(-0.03f, 0.03f);
    else
      e.x = side * (0.12f + 0.06f * static_cast<float>(i % 2)) + r.Range(-0.02f, 0.02f);
    e.x = std::clamp(e.x, -half, half);
    if (!spread && i >= 2) e.at += 0.08f * static_cast<float>(i / 2);
    e.health = 20 + 10 * static_cast<int>(d * 4.0f * r.Unit());
    if (!easy && d > 0.2f && r.Chance(0.3f)) {
      e.type = TypeEnemy::SUIT_NORMAL;
      e.health = 40 + 10 * static_cast<int>(d * 3.0f);
    }
    if (wake >= 0) {
      e.type = r.Chance(0.5f) ? TypeEnemy::NINJA : e.type;
      e.wake = wake;
      e.speed = r.Range(0.25f, 0.3f + 0.15f * d);
    }
    L.enemies.push_back(e);
  }
  if (!easy && d > 0.3f && r.Chance(0.35f)) {
    // A shooter at the side: its slow red bullets come straight down its lane.
    LevelRoadEnemy e;
    e.type = TypeEnemy::SHOOTER;
    e.at = at + 0.25f;
    e.x = (r.Chance(0.5f) ? -1.0f : 1.0f) * r.Range(0.12f, half);
    e.health = 30 + 10 * static_cast<int>(d * 3.0f);
    L.enemies.push_back(e);
  }
  if (r.Chance(easy ? 0.5f : 0.4f)) {
    LevelTrap b;
    b.kind = TrapKind::Barrel;
    b.at = at - 0.12f;
    b.x = r.Range(-0.12f, 0.12f);
    b.blast = r.Range(0.14f, 0.2f);
    L.traps.push_back(b);
  }
  bool ninjas = false;
  for (size_t i = first; i < L.enemies.size(); ++i) ninjas |= L.enemies[i].type == TypeEnemy::NINJA;
  if (wake >= 0 && d > 0.5f && r.Chance(0.4f)) {
    // A fence the chasers run through on their way to the crowd.
    LevelEnemyWall w;
    w.tag = r.Chance(0.5f) ? "WallZombie" : "WallZombieFx";
    w.at = at - 0.35f;
    w.width = r.Range(0.15f, 0.3f);
    w.x = (r.Chance(0.5f) ? -1.0f : 1.0f) * (L.roadHalfWidth - w.width * 0.5f);
    L.enemyWalls.push_back(w);
  } else if (wake >= 0 && ninjas && r.Chance(0.6f)) {
    // A stop line across part of their way: a ninja that runs into it stands there, still to
    // be shot, and the crowd can pass it by on the other side.
    LevelEnemyWall w;
    w.tag = "WallStopZombie";
    w.at = at - 0.3f;
    w.width = r.Range(0.2f, 0.3f);
    w.x = (r.Chance(0.5f) ? -1.0f : 1.0f) * (L.roadHalfWidth - w.width * 0.5f);
    L.enemyWalls.push_back(w);
  }
}

LevelTrap MakeTrap(Draw& r, const LevelFile& L, float d, float at) {
  LevelTrap t;
  t.at = at;
  const float roll = r.Unit();
  if (d > 0.5f && roll < 0.2f) {
    t.kind = TrapKind::Pusher;
    t.width = r.Range(0.14f, 0.22f);
  } else if (d > 0.4f && roll < 0.4f) {
    t.kind = TrapKind::Podium;
    t.width = r.Range(0.14f, 0.24f);
    t.hits = 4 + static_cast<int>(d * 8.0f);
  } else if (d > 0.25f && roll < 0.65f) {
    t.kind = TrapKind::Lock;
    t.width = r.Range(0.16f, 0.3f);
    t.hits = 2 + static_cast<int>(d * 10.0f);
  } else {
    t.kind = TrapKind::Barrier;
    t.width = r.Range(0.14f, 0.26f);
  }
  const float maxX = L.roadHalfWidth - t.width * 0.5f;
  t.x = r.Chance(0.5f) ? r.Range(-0.04f, 0.04f) : r.Range(0.05f, maxX) * (r.Chance(0.5f) ? -1.0f : 1.0f);
  t.x = std::clamp(t.x, -maxX, maxX);
  return t;
}

// The road's fight, in the room the gate rows leave: enemy groups, traps, and a pet now and
// then. The tutorial stays with one small group; bonus levels are a coin run.
void RoadFight(Draw& r, LevelFile& L, float d, int32_t index, bool tutorial, bool bonus) {
  std::vector<float> spots;
  float prev = 0.9f;
  std::vector<float> stops;
  for (const auto& row : L.rows) stops.push_back(row.at);
  stops.push_back(L.arena.at - 0.3f);
  for (float next : stops) {
    for (float at = prev + 0.4f; at <= next - 0.4f; at += 0.45f)
      if (!InTurn(L.turns, at, 0.3f)) spots.push_back(at);
    prev = next;
  }
  int groups = 0;
  for (float at : spots) {
    if (!Clear(L, at, 0.3f)) continue;
    if (tutorial) {
      if (groups == 0 && at > 3.0f) EnemyGroup(r, L, 0.0f, at, true), ++groups;
      continue;
    }
    const float roll = r.Unit();
    if (roll < (bonus ? 0.5f : 0.3f + 0.15f * d)) {
      EnemyGroup(r, L, bonus ? 0.0f : d, at, bonus);
      ++groups;
    } else if (!bonus && roll < 0.45f + 0.3f * d) {
      L.traps.push_back(MakeTrap(r, L, d, at));
    } else if (!bonus && index >= 3 && L.pets.empty() && index % 3 == 0 && roll > 0.9f) {
      L.pets.push_back({at, r.Range(-0.15f, 0.15f), static_cast<int32_t>(r.Int(0, LevelFile::kPetKinds - 1))});
    }
  }
}

// A key on the road, off the middle and clear of everything else, in the normal levels that
// hold one (LevelGenerator::HoldsKey): a crowd that steers for them has three every few levels.
void RoadKey(Draw& r, LevelFile& L) {
  std::vector<float> spots;
  float prev = 0.9f;
  std::vector<float> stops;
  for (const auto& row : L.rows) stops.push_back(row.at);
  stops.push_back(L.arena.at - 0.5f);
  for (float next : stops) {
    for (float at = prev + 0.45f; at <= next - 0.5f; at += 0.15f)
      if (!InTurn(L.turns, at, 0.3f) && Clear(L, at, 0.35f)) spots.push_back(at);
    prev = next;
  }
  if (spots.empty()) return;
  LevelKey k;
  k.at = spots[static_cast<size_t>(r.Int(0, static_cast<int>(spots.size()) - 1))];
  k.x = (r.Chance(0.5f) ? -1.0f : 1.0f) * r.Range(0.06f, 0.14f);
  L.keys.push_back(k);
}

LevelFile Attempt(Draw& r, uint64_t seed, float d, int32_t index, LevelType kind) {
  LevelFile L;
  L.kind = kind;
  L.index = index;
  L.seed = seed;
  L.difficulty = d;
  L.name = kind == LevelType::Tutorial ? fmt::format("tutorial_{}", index)
           : kind == LevelType::Bonus  ? fmt::format("bonus_{}", index)
                                       : fmt::format("level_{:03}", index);
  const bool tutorial = kind == LevelType::Tutorial, bonus = kind == LevelType::Bonus;
  float runLength = tutorial ? 10.0f : std::clamp(11.0f + 6.0f * d + r.Range(-1.0f, 1.5f), 10.0f, 16.5f);
  int bends = tutorial ? 0 : std::min(3, r.Int(0, 1) + static_cast<int>(d * 2.5f));
  Road road = MakeRoad(r, runLength, bends);
  L.waypoints = road.waypoints;
  L.turns = road.turns;

  L.arena.at = road.arenaAt;
  L.arena.layout = road.layout;
  L.arena.boss = kind == LevelType::NormalLevel && index % LevelGenerator::kBossEvery == 0;
  ArenaEnemies(r, L, d, tutorial);

  // Gate rows, walls and bystanders between the start and the arena, out of the turns.
  float at = 1.6f + r.Range(0.0f, 0.4f);
  const float last = L.arena.at - 0.8f;
  int rowIndex = 0;
  while (at <= last) {
    if (InTurn(L.turns, at, 0.35f)) {
      at += 0.25f;
      continue;
    }
    bool pair = tutorial || bonus || r.Chance(0.7f);
    LevelGateRow row;
    if (tutorial) {
      row = MakePair(r, 0.0f, 1, at);
      // Both sides good in the tutorial: the lesson is that one is better.
      for (auto& g : row.gates) {
        float x = g.x;
        if (g.sign == GateRule::kMinus || g.sign == GateRule::kDivide) g = CountGood(r, 0.0f);
        g.x = x;
      }
    } else if (bonus) {
      row = MakePair(r, 0.0f, index * 10, at);
      for (size_t gi = 0; gi < 2; ++gi) {
        LevelGate& g = row.gates[gi];
        float x = g.x;
        if (g.sign == GateRule::kMinus || g.sign == GateRule::kDivide) g = PowerGood(r, 0.0f, index * 10);
        g.x = x;
      }
    } else {
      row = pair ? MakePair(r, d, index, at) : MakeSingle(r, d, index, at);
    }
    L.rows.push_back(row);
    float gap = r.Range(1.5f, 2.1f - 0.3f * d);
    // A wall between this row and the next on harder levels.
    float wallAt = at + gap * 0.5f;
    if (!tutorial && !bonus && wallAt <= last && !InTurn(L.turns, wallAt, 0.25f) && r.Chance(0.15f + 0.6f * d)) {
      LevelWall w;
      w.at = wallAt;
      w.width = r.Range(0.06f, 0.1f + 0.08f * d);
      float maxX = L.roadHalfWidth - w.width * 0.5f;
      w.x = r.Chance(0.3f + 0.5f * d) ? r.Range(-0.04f, 0.04f) : r.Range(0.1f, maxX) * (r.Chance(0.5f) ? -1.0f : 1.0f);
      w.x = std::clamp(w.x, -maxX, maxX);
      L.walls.push_back(w);
    } else if (wallAt <= last && !InTurn(L.turns, wallAt, 0.25f) && r.Chance(bonus ? 0.8f : tutorial ? 0.5f : 0.3f)) {
      LevelPeople p;
      p.at = wallAt;
      p.x = r.Range(-0.15f, 0.15f);
      p.count = r.Int(1, bonus ? 5 : 3);
      L.people.push_back(p);
    }
    at += gap;
    ++rowIndex;
  }

  RoadFight(r, L, d, index, tutorial, bonus);
  if (kind == LevelType::NormalLevel && LevelGenerator::HoldsKey(index)) RoadKey(r, L);

  // Scenery slots along both edges; the theme decides what stands in each.
  const float length = engine::SplinePath(L.waypoints).length();
  for (float s = 0.5f; s < length && L.scenery.size() + 2 <= LevelFile::kMaxScenery; s += r.Range(0.7f, 1.3f)) {
    if (InTurn(L.turns, s, 0.3f)) continue;
    for (int side = -1; side <= 1; side += 2) {
      if (!r.Chance(0.7f)) continue;
      LevelScenery sc;
      sc.at = s;
      sc.x = static_cast<float>(side) * r.Range(0.4f, 0.9f);
      sc.kind = r.Int(0, LevelFile::kSceneryKinds - 1);
      sc.scale = r.Range(0.8f, 1.4f);
      L.scenery.push_back(sc);
    }
  }
  return L;
}

}  // namespace

LevelFile LevelGenerator::Generate(uint64_t seed, float difficulty, int32_t index, LevelType kind) {
  difficulty = std::clamp(difficulty, 0.0f, 1.0f);
  LevelFile fallback;
  bool haveFallback = false;
  for (uint64_t attempt = 0; attempt < 400; ++attempt) {
    Draw r(seed * 0x100000001B3ull + attempt * 0x9E3779B97F4A7C15ull + 17);
    LevelFile L = Attempt(r, seed, difficulty, index, kind);
    if (!L.Check().empty()) continue;
    LevelOutcome good = Simulate(L, Policy::Best), careless = Simulate(L, Policy::Careless);
    if (!good.win || good.count < 3) continue;
    if (!haveFallback) fallback = L, haveFallback = true;
    bool carelessMustLose = kind == LevelType::NormalLevel && difficulty >= kCarelessLosesFrom;
    if (carelessMustLose && careless.win) continue;
    // Easy levels still ask for choices: the careless run must end worse off. The tutorial's
    // pairs sit either side of the middle, where a crowd that never steers touches both.
    if (kind != LevelType::Tutorial && Score(careless.count, careless.power) >= Score(good.count, good.power)) continue;
    return L;
  }
  return fallback;
}
