#include "game/autoplay/RoadAim.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/path/SplinePath.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/CharacterMovement.h"
#include "game/crowd/MonsterManager.h"
#include "game/crowd/OneDoorManager.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/TrapChan.h"
#include "game/crowd/TrapLock.h"
#include "game/crowd/TrapPodium.h"
#include "game/crowd/ZombieEvent.h"
#include "game/crowd/ZombieManager.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelContent.h"
#include "game/level/PaperRun.h"

// Nearest distance along the path to a point, searched around the last known distance: the
// first of the 1 cm steps from 50 cm behind to 1 m ahead that comes nearest (across the road).
// Exact, but most steps are never sampled: a point on the path moves no faster than its distance
// along it, so a sample r away from the point rules out every step within r - best of it.
float RoadAim::Project(const engine::SplinePath& path, float around, const engine::Vector3& p) {
  constexpr int kMaxSteps = 160, kCoarse = 8;
  constexpr float kSlack = 1e-3f;  // covers the rounding of the path's own distance search
  float at[kMaxSteps];
  int n = 0;
  for (float d = std::max(0.0f, around - 0.5f); d <= std::min(path.length(), around + 1.0f) && n < kMaxSteps; d += 0.01f) at[n++] = d;
  if (n == 0) return around;
  float squared[kMaxSteps];
  bool done[kMaxSteps] = {};
  auto sample = [&](int k) {
    const engine::Vector3 q = path.PointAt(at[k]) - p;
    squared[k] = q.x * q.x + q.z * q.z;
    done[k] = true;
  };
  // Every eighth step first, for a good bound on the best.
  float bestSquared = 1e30f;
  for (int k = 0; k < n; k += kCoarse) sample(k), bestSquared = std::min(bestSquared, squared[k]);
  if (!done[n - 1]) sample(n - 1), bestSquared = std::min(bestSquared, squared[n - 1]);
  const float best = std::sqrt(bestSquared);
  for (int k = 0; k < n; ++k) {
    if (done[k]) continue;
    const int lo = k / kCoarse * kCoarse, hi = std::min(lo + kCoarse, n - 1);
    const float bound = std::max(std::sqrt(squared[lo]) - (at[k] - at[lo]), std::sqrt(squared[hi]) - (at[hi] - at[k]));
    if (bound - kSlack > best) continue;  // cannot come nearer than the best sample
    sample(k);
  }
  int pick = 0;  // step 0 is always sampled
  for (int k = 1; k < n; ++k)
    if (done[k] && squared[k] < squared[pick]) pick = k;
  return at[pick];
}

float RoadAim::Target(PlayerController& pc, const LevelContent& content, float d, float current) {
  const LevelFile& L = content.level;
  const engine::SplinePath& path = *content.objects.path;
  CharacterManager* cm = pc.characterManager.Get();
  const int count = cm ? cm->countNow : 1;
  const int power = cm ? cm->powerNow : 0;
  const float limit = count <= 1 ? 0.175f : count <= 5 ? 0.14f : count <= 12 ? 0.11f : count == 13 ? 0.1f : 0.085f;

  // The nearest thing ahead decides where to be.
  const LevelGateRow* row = nullptr;
  size_t rowIndex = 0;
  for (size_t i = 0; i < L.rows.size(); ++i)
    if (L.rows[i].at > d - 0.02f) {
      row = &L.rows[i];
      rowIndex = i;
      break;
    }
  // In the arena: face the nearest live enemy, within the battle's small steering range.
  if (cm && cm->isGoDoneEndgame) {
    const engine::Vector3 here = pc.transform()->position();
    float best = current, bestDistance = 1e9f;
    for (const auto& r : content.objects.arenaEnemies) {
      ZombieManager* z = r.Get();
      ZombieEvent* ev = z ? z->GetComponent<ZombieEvent>() : nullptr;
      if (!ev || ev->isDead) continue;
      const engine::Vector3 p = z->transform()->position();
      const float dist = glm::length(p - here);
      if (dist < bestDistance) bestDistance = dist, best = LevelBuilder::Sideways(path, L.arena.at, p);
    }
    return std::clamp(best, -0.08f, 0.08f);
  }

  // Deadly things across part of the road: walls, traps not shot down yet, pushers' lanes.
  struct Obstacle {
    float at, x, width;
  };
  std::optional<Obstacle> obstacle;
  auto consider = [&](float at, float x, float width) {
    if (at <= d - 0.05f || (obstacle && obstacle->at <= at)) return;
    obstacle = Obstacle{at, x, width};
  };
  for (const auto& w : L.walls) consider(w.at, w.x, w.width);
  for (size_t i = 0; i < L.traps.size(); ++i) {
    const LevelTrap& t = L.traps[i];
    if (t.kind == TrapKind::Barrel) continue;
    engine::GameObject* go = i < content.objects.traps.size() ? content.objects.traps[i].Get() : nullptr;
    if (go && t.Blocks()) {
      auto* chan = go->GetComponent<TrapChan>();
      const bool broken = chan ? chan->broken() : !go->GetComponent<TrapLock>() && !go->GetComponent<TrapPodium>();
      if (broken) continue;
    }
    consider(t.at, t.x, t.width);
  }
  // Live enemies ahead: shoot the nearest down when the crowd can before it gets there,
  // else pass them by like a wall.
  const float nextAt = std::min(row ? row->at : 1e9f, obstacle ? obstacle->at : 1e9f);
  std::vector<Near>& near = near_;
  near.clear();
  for (const auto& r : content.objects.roadEnemies) {
    ZombieManager* z = r.Get();
    ZombieEvent* ev = z ? z->GetComponent<ZombieEvent>() : nullptr;
    if (!ev || ev->isDead) continue;
    const engine::Vector3 p = z->transform()->position();
    if (glm::length(p - pc.transform()->position()) > kLookAhead + 0.3f) continue;
    const float at = Project(path, d, p);
    if (at < d - 0.03f || at > d + kLookAhead) continue;
    near.push_back({at, LevelBuilder::Sideways(path, at, p), z->numHeart});
  }
  if (!near.empty()) {
    std::sort(near.begin(), near.end(), [](const Near& a, const Near& b) { return a.at < b.at; });
    if (near[0].at < nextAt) {
      int health = 0;
      for (const Near& n : near)
        if (n.at - near[0].at < 0.3f) health += n.health;
      // Bullets per second of the whole crowd: two a monster at the base rate.
      const float dps =
          static_cast<float>(count) * 2.0f * (1.0f + (cm ? cm->speedAttackAnim : 0.0f)) * static_cast<float>(cm ? cm->numDamageNow : 10);
      const float seconds = (near[0].at - d) / PaperRun::kRunSpeed;
      if (dps * seconds > 1.5f * static_cast<float>(health)) return std::clamp(near[0].x, -limit, limit);
      consider(near[0].at, near[0].x, 0.08f);
      for (const Near& n : near)
        if (n.at - near[0].at < 0.3f && std::fabs(n.x - near[0].x) > 0.02f) {
          // Several across the road: make the group one obstacle from its left to its right end.
          float lo = near[0].x, hi = near[0].x;
          for (const Near& m : near)
            if (m.at - near[0].at < 0.3f) lo = std::min(lo, m.x), hi = std::max(hi, m.x);
          obstacle = Obstacle{near[0].at, (lo + hi) * 0.5f, hi - lo + 0.08f};
          break;
        }
    }
  }
  if (obstacle && obstacle->at - d < kLookAhead && (!row || obstacle->at < row->at)) {
    // Where it takes the fewest monsters, the nearest such place.
    std::vector<float> offsets;
    if (CharacterMovement* mv = pc.characterMovement.Get())
      if (mv->monsterParent) {
        std::vector<MonsterManager*> monsters;
        mv->monsterParent->gameObject()->GetComponentsInChildren<MonsterManager>(monsters);
        for (auto* m : monsters) offsets.push_back(LevelBuilder::Sideways(path, d, m->transform()->position()) - current);
      }
    if (offsets.empty()) offsets.push_back(0.0f);
    float best = current;
    int fewest = INT32_MAX;
    for (int s = 0; s <= 40; ++s) {
      float c = -limit + 2.0f * limit * static_cast<float>(s) / 40.0f;
      int k = 0;
      for (float o : offsets) k += std::fabs(c + o - obstacle->x) < obstacle->width * 0.5f + 0.03f ? 1 : 0;
      if (k < fewest || (k == fewest && std::fabs(c - current) < std::fabs(best - current))) fewest = k, best = c;
    }
    return best;
  }
  // A key ahead with nothing deadly before it (that was seen to above) and room after it to
  // reach the next gate: worth the detour.
  for (size_t i = 0; i < L.keys.size() && i < content.objects.keys.size(); ++i) {
    const LevelKey& key = L.keys[i];
    engine::GameObject* go = content.objects.keys[i].Get();
    if (!go || !go->activeInHierarchy() || key.at < d - 0.02f || key.at - d > kLookAhead) continue;
    if ((row && row->at < key.at + 0.35f) || (obstacle && obstacle->at < key.at + 0.1f)) continue;
    return std::clamp(key.x, -limit, limit);
  }
  if (row && row->at - d < kLookAhead) {
    if (row->pair) {
      int32_t c[2] = {count, count}, p[2] = {power, power};
      for (int g = 0; g < 2; ++g) PaperRun::ApplyGate(row->gates[static_cast<size_t>(g)], c[g], p[g]);
      int pick = PaperRun::Score(c[1], p[1]) > PaperRun::Score(c[0], p[0]) ? 1 : 0;
      return std::clamp(row->gates[static_cast<size_t>(pick)].x, -limit, limit);
    }
    const LevelGate& g = row->gates[0];
    float x = g.x;
    // A sliding gate is where it stands now.
    size_t single = 0;
    for (size_t i = 0; i < rowIndex; ++i) single += L.rows[i].pair ? 0 : 1;
    if (single < content.objects.singleGates.size())
      if (OneDoorManager* door = content.objects.singleGates[single].Get()) x = door->transform()->localPosition().x;
    int32_t c = count, p = power;
    PaperRun::ApplyGate(g, c, p);
    bool good = g.kind == TypeDoor::FIRE_RATE || PaperRun::Score(c, p) > PaperRun::Score(count, power);
    if (good) return std::clamp(x, -limit, limit);
    return x >= 0.0f ? -limit : limit;
  }
  for (const auto& p : L.people)
    if (p.at > d && p.at - d < kLookAhead) return std::clamp(p.x, -limit, limit);
  return current;
}
