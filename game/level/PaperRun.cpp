#include "game/level/PaperRun.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/rules/GateRule.h"

namespace {

constexpr float kMonsterRadius = 0.02f;
constexpr float kHeartRadius = 0.03f;
constexpr float kGateHalf = 0.1f;  // gates are 0.2 wide

// The formation's ring order: (column, row) of slots 1..48 around the centre.
const std::vector<std::pair<int, int>>& RingOrder() {
  static const std::vector<std::pair<int, int>> order = [] {
    std::vector<std::pair<int, int>> out;
    for (int r = 1; r <= 4; ++r)
      for (int k = -r; k <= r; ++k)
        for (int l = -r; l <= r; ++l) {
          int d = k * k + l * l;
          if ((r - 1) * (r - 1) < d && d <= r * r) out.push_back({k, l});
        }
    return out;
  }();
  return order;
}

float Spacing(int count) { return count <= 5 ? 0.08f : count <= 13 ? 0.064f : count <= 29 ? 0.056f : 0.048f; }
float SteerLimit(int count) { return count <= 1 ? 0.175f : count <= 5 ? 0.14f : count <= 12 ? 0.11f : count == 13 ? 0.1f : 0.085f; }

// Columns of a crowd of `count` in formation, in units from its centre.
std::vector<float> Columns(int count) {
  std::vector<float> xs;
  if (count <= 0) return xs;
  float sp = Spacing(count);
  xs.push_back(0.0f);
  const auto& order = RingOrder();
  for (int n = 1; n < count && n <= static_cast<int>(order.size()); ++n)
    xs.push_back(sp * static_cast<float>(order[static_cast<size_t>(n - 1)].first));
  return xs;
}

int Killed(int count, float centre, const LevelWall& w) {
  int dead = 0;
  for (float x : Columns(count))
    if (std::fabs(centre + x - w.x) < w.width * 0.5f + kMonsterRadius) ++dead;
  return dead;
}

struct Event {
  float at;
  int kind;  // 0 row, 1 wall, 2 people, 3 trap
  size_t index;
};

}  // namespace

int64_t PaperRun::Score(int32_t count, int32_t power) {
  if (count <= 0) return std::numeric_limits<int64_t>::min() / 4;
  return GateRule::WinPayout({count, power});
}

void PaperRun::ApplyGate(const LevelGate& g, int32_t& count, int32_t& power) {
  GateRule::Crowd c = GateRule::Apply(g.kind, g.sign, g.number, {count, power});
  count = std::max(c.count, 0);
  power = c.power;
}

LevelOutcome PaperRun::Simulate(const LevelFile& L, Policy policy, int32_t count, int32_t power) {
  std::vector<Event> events;
  for (size_t i = 0; i < L.rows.size(); ++i) events.push_back({L.rows[i].at, 0, i});
  for (size_t i = 0; i < L.walls.size(); ++i) events.push_back({L.walls[i].at, 1, i});
  for (size_t i = 0; i < L.people.size(); ++i) events.push_back({L.people[i].at, 2, i});
  // Traps that kill count as walls on paper: a trap a crowd could shoot down first is still
  // steered round.
  std::vector<LevelWall> trapWalls;
  for (const auto& t : L.traps)
    if (t.kind != TrapKind::Barrel) trapWalls.push_back({t.at, t.x, t.width});
  for (size_t i = 0; i < trapWalls.size(); ++i) events.push_back({trapWalls[i].at, 3, i});
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });

  const bool best = policy == Policy::Best;
  float centre = 0.0f;
  for (const Event& e : events) {
    if (count <= 0) break;
    const float limit = SteerLimit(count);
    if (e.kind == 0) {
      const LevelGateRow& row = L.rows[e.index];
      if (row.pair) {
        int32_t c[2] = {count, count}, p[2] = {power, power};
        for (int g = 0; g < 2; ++g) ApplyGate(row.gates[static_cast<size_t>(g)], c[g], p[g]);
        int64_t s0 = Score(c[0], p[0]), s1 = Score(c[1], p[1]);
        if (best) {
          int pick = s1 > s0 ? 1 : 0;
          count = c[pick];
          power = p[pick];
          centre = std::clamp(row.gates[static_cast<size_t>(pick)].x, -limit, limit);
        } else {
          // Straight down the middle: both gates of a close pair are reached in the same
          // physics step, and the game hands out contacts of a step in the order the gates
          // were made, so the first listed of those it touches is the one that counts.
          bool touches[2];
          for (int g = 0; g < 2; ++g) touches[g] = std::fabs(row.gates[static_cast<size_t>(g)].x) < kGateHalf + kHeartRadius;
          int pick = touches[0] ? 0 : touches[1] ? 1 : -1;
          if (pick >= 0) {
            count = c[pick];
            power = p[pick];
          }
        }
      } else {
        const LevelGate& g = row.gates[0];
        const float reach = kGateHalf + (g.slideSpeed != 0.0f ? LevelFile::kSlideReach : 0.0f) + kHeartRadius;
        int32_t c = count, p = power;
        ApplyGate(g, c, p);
        bool take;
        if (best) {
          bool reachable = std::fabs(g.x) - reach < limit;
          bool avoidable = std::fabs(g.x) - reach > -limit;  // some spot in range is clear of it
          take = Score(c, p) > Score(count, power) ? reachable : !avoidable;
          if (take) centre = std::clamp(g.x, -limit, limit);
        } else {
          take = std::fabs(g.x) < reach;
        }
        if (take) {
          count = c;
          power = p;
        }
      }
    } else if (e.kind == 1 || e.kind == 3) {
      const LevelWall& w = e.kind == 1 ? L.walls[e.index] : trapWalls[e.index];
      if (best) {
        int fewest = Killed(count, centre, w);
        for (int s = 0; s <= 40 && fewest > 0; ++s) {
          float c = -limit + 2.0f * limit * static_cast<float>(s) / 40.0f;
          int k = Killed(count, c, w);
          if (k < fewest) {
            fewest = k;
            centre = c;
          }
        }
        count -= fewest;
      } else {
        count -= Killed(count, 0.0f, w);
      }
    } else {
      const LevelPeople& pe = L.people[e.index];
      if (best) {
        count = std::min(GateRule::kMaxCrowd, count + pe.Count());
      } else {
        // One by one, nearest first: a bystander joins when a monster's column passes over it,
        // and the crowd it joins is wider for the next one.
        std::vector<engine::Vector2> spots = pe.Spots();
        std::stable_sort(spots.begin(), spots.end(), [](const engine::Vector2& a, const engine::Vector2& b) { return a.y < b.y; });
        for (const auto& o : spots) {
          float x = std::clamp(pe.x + o.x, -0.24f, 0.24f);
          bool meets = false;
          for (float cx : Columns(count)) meets = meets || std::fabs(centre + cx - x) < kMonsterRadius + LevelPeople::kBystanderRadius;
          if (meets) count = std::min(GateRule::kMaxCrowd, count + 1);
        }
      }
    }
  }
  LevelOutcome out;
  out.win = count > 0;
  out.count = std::max(count, 0);
  out.power = power;
  out.runSeconds = L.arena.at / kRunSpeed;
  return out;
}
