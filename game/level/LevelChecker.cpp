/*
 * Tests a level description against the rules of play and returns the first problem as text that
 * starts with the field concerned, or an empty string when nothing is wrong. The order of the
 * tests matters: waypoints are checked before a spline is built from them, the spline's length
 * then bounds the turns, and turns and arena are settled before the pieces on the road are
 * measured against them. The fight's pieces have their own helper, which borrows the two placement
 * tests built in the main function. Nothing is changed in the level, and later tests rely on what
 * earlier ones have already ruled out.
 */
#include "game/level/LevelChecker.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/path/SplinePath.h"
#include "game/vocab/EnumText.h"

namespace {

// Whether [a, b] meets a turn (with a margin): the road's sideways frame swings there.
const LevelTurn* TurnAt(const LevelFile& L, float a, float b, float margin) {
  // Two ranges meet when each starts before the other ends; touching counts. Callers with a single
  // spot pass it as both a and b. For a turn at 4..6 with margin 0.3, a spot at 6.2 is inside (6.2
  // >= 3.7 and 6.2 <= 6.3), while 6.4 is not. The result points into L.turns, so it lives only as
  // long as the level does.
  for (const auto& t : L.turns)
    if (b >= t.rotateAt - margin && a <= t.doneAt + margin) return &t;
  return nullptr;
}

// Maps the road's direction to an arena layout number, or -1 when it runs along none of the three
// allowed axes. Height is dropped first, so a slope doesn't count against the heading. The limit
// 0.985 is the cosine of about 10 degrees, which is how far the road may stray from the axis. A
// road towards -z has no layout and gives -1.
int LayoutForHeading(const engine::Vector3& tangent) {
  engine::Vector3 d = glm::normalize(engine::Vector3(tangent.x, 0.0f, tangent.z));
  if (d.z > 0.985f) return 0;   // straight ahead: the enemies march towards -z
  if (d.x > 0.985f) return 1;   // heading +x: they march towards -x
  if (d.x < -0.985f) return 2;  // heading -x: they march towards +x
  return -1;
}

// Checks enemies, wakes, traps, enemy walls, pets and keys, in that order. beforeArena returns an
// error text or an empty string, onRoad a plain yes or no; both are lambdas of Check, hence the
// template.
template <class BeforeArena, class OnRoad>
std::string CheckFight(const LevelFile& L, const BeforeArena& beforeArena, const OnRoad& onRoad) {
  for (size_t i = 0; i < L.enemies.size(); ++i) {
    const auto& e = L.enemies[i];
    std::string f = fmt::format("enemies[{}]", i);
    if (auto err = beforeArena(e.at, f); !err.empty()) return err;
    if (e.type == TypeEnemy::NORMAL_END) return f + ".type: NORMAL_END fights only in the arena";
    if (!onRoad(e.x, 0.03f)) return fmt::format("{}.x: {:.3f} is off the road", f, e.x);
    if (const LevelTurn* t = TurnAt(L, e.at, e.at, 0.2f)) return fmt::format("{}.at: inside the turn at {:.2f}..{:.2f}", f, t->rotateAt, t->doneAt);
    // The cast keeps the comparison signed, so a negative wake passes here; against an unsigned
    // size it would become a huge number and be refused. With 2 wakes, 1 is accepted and 2 is not.
    if (e.wake >= static_cast<int32_t>(L.wakes.size())) return fmt::format("{}.wake: {} names no entry of wakes", f, e.wake);
  }
  for (size_t i = 0; i < L.wakes.size(); ++i)
    if (auto err = beforeArena(L.wakes[i].at, fmt::format("wakes[{}]", i)); !err.empty()) return err;
  const float half = L.roadHalfWidth;
  for (size_t i = 0; i < L.traps.size(); ++i) {
    const auto& t = L.traps[i];
    std::string f = fmt::format("traps[{}]", i);
    if (auto err = beforeArena(t.at, f); !err.empty()) return err;
    if (const LevelTurn* turn = TurnAt(L, t.at, t.at, 0.25f))
      return fmt::format("{}.at: inside the turn at {:.2f}..{:.2f}", f, turn->rotateAt, turn->doneAt);
    for (const auto& row : L.rows)
      if (std::fabs(row.at - t.at) < 0.3f) return f + ".at: too close to a gate row to steer between them";
    // A barrel's width is ignored and a small fixed reach stands in for it; other kinds reach half
    // their width to each side.
    const float reach = t.kind == TrapKind::Barrel ? 0.03f : t.width * 0.5f;
    if (!onRoad(t.x, reach)) return fmt::format("{}.x: {:.3f} with width {:.3f} reaches off the road", f, t.x, t.width);
    // A pusher cannot be shot down: like a wall it must leave a way past.
    if (t.kind == TrapKind::Pusher && t.width > 2.0f * half - 0.12f) return f + ".width: leaves no way past";
  }
  for (size_t i = 0; i < L.enemyWalls.size(); ++i) {
    const auto& w = L.enemyWalls[i];
    std::string f = fmt::format("enemyWalls[{}]", i);
    if (auto err = beforeArena(w.at, f); !err.empty()) return err;
    // Unlike a pusher or a deadly wall, an enemy wall may fill the whole road: only its edges are
    // tested.
    if (!onRoad(w.x, w.width * 0.5f)) return fmt::format("{}.x: {:.3f} with width {:.3f} reaches off the road", f, w.x, w.width);
  }
  for (size_t i = 0; i < L.pets.size(); ++i) {
    const auto& p = L.pets[i];
    std::string f = fmt::format("pets[{}]", i);
    if (auto err = beforeArena(p.at, f); !err.empty()) return err;
    if (!onRoad(p.x, 0.0f)) return fmt::format("{}.x: {:.3f} is off the road", f, p.x);
  }
  for (size_t i = 0; i < L.keys.size(); ++i) {
    const auto& k = L.keys[i];
    std::string f = fmt::format("keys[{}]", i);
    if (auto err = beforeArena(k.at, f); !err.empty()) return err;
    if (!onRoad(k.x, 0.03f)) return fmt::format("{}.x: {:.3f} is off the road", f, k.x);
  }
  return {};
}

}  // namespace

std::string LevelChecker::Check(const LevelFile& L) {
  if (L.waypoints.size() < 2) return "path.waypoints: expected at least 2 waypoints";
  if (L.waypoints.size() > LevelFile::kMaxWaypoints) return fmt::format("path.waypoints: more than {} entries", LevelFile::kMaxWaypoints);
  for (size_t i = 1; i < L.waypoints.size(); ++i) {
    float d = glm::length(L.waypoints[i] - L.waypoints[i - 1]);
    // Written as a negation so that a NaN distance is refused as well.
    if (!(d >= 0.5f)) return fmt::format("path.waypoints[{}]: {:.3f} from the previous waypoint; at least 0.5 keeps the road smooth", i, d);
  }
  for (size_t i = 1; i + 1 < L.waypoints.size(); ++i) {
    // The spacing test above leaves both differences at least 0.5 long, so neither normalisation
    // divides by zero.
    engine::Vector3 a = glm::normalize(L.waypoints[i] - L.waypoints[i - 1]), b = glm::normalize(L.waypoints[i + 1] - L.waypoints[i]);
    // The small slack below zero lets an exact right angle through despite rounding.
    if (glm::dot(a, b) < -0.01f) return fmt::format("path.waypoints[{}]: the road turns back by more than 90 degrees", i);
  }
  engine::SplinePath path(L.waypoints);
  const float length = path.length();
  if (length < LevelFile::kMinLength || length > LevelFile::kMaxLength)
    return fmt::format("path: {:.2f} units long; expected {}..{}", length, LevelFile::kMinLength, LevelFile::kMaxLength);

  const float half = L.roadHalfWidth;
  for (size_t i = 0; i < L.turns.size(); ++i) {
    const auto& t = L.turns[i];
    std::string f = fmt::format("turns[{}]", i);
    if (!(t.rotateAt < t.doneAt)) return f + ".doneAt: must come after rotateAt";
    if (t.doneAt > length) return fmt::format("{}.doneAt: {:.2f} is beyond the path's end at {:.2f}", f, t.doneAt, length);
    // Comparing with the previous turn alone is enough: each turn ends after it starts, so passing
    // turns are in road order and never touch.
    if (i > 0 && t.rotateAt <= L.turns[i - 1].doneAt) return f + ".rotateAt: overlaps the previous turn";
  }
  // Every bend of the road needs a turn around it, or bullets fired there would be thrown sideways.
  for (size_t i = 1; i + 1 < L.waypoints.size(); ++i) {
    engine::Vector3 a = glm::normalize(L.waypoints[i] - L.waypoints[i - 1]), b = glm::normalize(L.waypoints[i + 1] - L.waypoints[i]);
    // Bends gentler than about 10 degrees need no turn: 5 degrees gives a dot of 0.996 and is
    // skipped, 15 degrees gives 0.966 and must be covered.
    if (glm::dot(a, b) > 0.985f) continue;
    float at = path.DistanceAtWaypoint(i);
    bool covered = false;
    for (const auto& t : L.turns) covered |= t.rotateAt <= at && at <= t.doneAt;
    if (!covered) return fmt::format("path.waypoints[{}]: the bend at {:.2f} has no turn around it", i, at);
  }

  const LevelArena& a = L.arena;
  if (a.at < 1.0f || a.at > length - 0.3f)
    return fmt::format("arena.at: {:.2f} must lie between 1 and 0.3 before the path's end at {:.2f}", a.at, length);
  // The range runs to the path's end, so no turn may be under way at the arena's entry or begin
  // after it.
  if (const LevelTurn* t = TurnAt(L, a.at, length, 0.0f))
    return fmt::format("arena.at: the arena meets the turn at {:.2f}..{:.2f}", t->rotateAt, t->doneAt);
  int heading = LayoutForHeading(path.TangentAt(a.at));
  if (heading < 0) return "arena.at: the road must run along +z, +x or -x into the arena";
  if (heading != a.layout)
    return fmt::format("arena.layout: {} makes the enemies march away from a crowd that arrives with layout {}", a.layout, heading);
  int bosses = 0;
  // An enemy must fit both zones, so the narrower one decides: widths of 1.2 and 1.0 allow x from
  // -0.5 to 0.5.
  const float zoneHalf = std::min(a.monsterMove.width, a.monsterFind.width) * 0.5f;
  for (size_t i = 0; i < a.enemies.size(); ++i) {
    const LevelEnemySlot& e = a.enemies[i];
    std::string f = fmt::format("arena.enemies[{}]", i);
    // The zone is centred on monsterFind.z, so half its depth is added to find the far edge. With
    // z 2 and depth 1, an enemy at 2.5 is refused and one at 2.6 passes.
    if (e.z <= a.monsterFind.z + a.monsterFind.depth * 0.5f) return f + ".z: starts inside the crowd's zone";
    // Outside the zones it would never turn to the crowd and would march past for ever.
    if (std::fabs(e.x) > zoneHalf) return fmt::format("{}.x: {:.3f} is outside the zones' half-width {:.3f}", f, e.x, zoneHalf);
    if (e.type != TypeEnemy::NORMAL_END && e.type != TypeEnemy::BIG) return f + ".type: expected NORMAL_END or BIG in the arena";
    if (e.type == TypeEnemy::BIG) ++bosses;
    if (!e.aims.empty() && e.type != TypeEnemy::BIG) return f + ".aims: only a boss has aim points";
    for (size_t k = 0; k < e.aims.size(); ++k) {
      const engine::Vector3& p = e.aims[k];
      // Aim points are measured from the boss's own position: x and z reach equally to both sides,
      // while y starts at 0 and goes up.
      if (std::fabs(p.x) > LevelFile::kBossHalfWidth || p.y < 0.0f || p.y > LevelFile::kBossHeight || std::fabs(p.z) > LevelFile::kBossHalfDepth)
        return fmt::format("{}.aims[{}]: outside the boss's body, where homing bullets would never hit", f, k);
    }
  }
  if (a.boss) {
    // The count matters only for a boss level; without that flag, any number of BIG enemies
    // passes.
    if (bosses != 1) return fmt::format("arena.enemies: a boss level needs exactly one BIG enemy, not {}", bosses);
    for (const auto& e : a.enemies)
      if (e.type == TypeEnemy::BIG && e.aims.empty()) return "arena.enemies: the boss needs at least one aim point";
  }
  if (a.monsterFind.z < 0.0f) return "arena.monsterFind.z: behind the arena entry";
  if (a.monsterMove.z <= a.monsterFind.z) return "arena.monsterMove.z: must lie beyond monsterFind";

  // The tiny allowance absorbs float rounding, so a piece that exactly touches the edge passes:
  // with half 0.5, x 0.3 and reach 0.2 are accepted.
  auto onRoad = [&](float x, float reach) { return std::fabs(x) + reach <= half + 1e-4f; };
  // Shared by all pieces along the road except scenery. For an arena at 18, distances from 0.5 to
  // 17.7 are accepted.
  auto beforeArena = [&](float at, const std::string& f) -> std::string {
    if (at < 0.5f || at > a.at - 0.3f) return fmt::format("{}.at: {:.2f} must lie between 0.5 and 0.3 before the arena at {:.2f}", f, at, a.at);
    return {};
  };
  for (size_t i = 0; i < L.rows.size(); ++i) {
    const auto& row = L.rows[i];
    std::string f = fmt::format("rows[{}]", i);
    if (auto e = beforeArena(row.at, f); !e.empty()) return e;
    // A row listed out of order has a negative gap and fails here too, which the rearm test below
    // relies on when it takes the next entry as the next row.
    if (i > 0 && row.at - L.rows[i - 1].at < LevelFile::kMinRowGap)
      return fmt::format("{}.at: {:.2f} after the previous row; at least {} leaves time to steer", f, row.at - L.rows[i - 1].at,
                         LevelFile::kMinRowGap);
    if (const LevelTurn* t = TurnAt(L, row.at, row.at, 0.3f))
      return fmt::format("{}.at: inside the turn at {:.2f}..{:.2f}", f, t->rotateAt, t->doneAt);
    // Guarantees that gates[1] exists for a pair before it is read below.
    if (row.gates.size() != (row.pair ? 2u : 1u)) return f + ": a single gate needs 1 gate, a pair 2";
    for (size_t g = 0; g < row.gates.size(); ++g) {
      const LevelGate& gate = row.gates[g];
      std::string gf = row.pair ? fmt::format("{}.pair[{}]", f, g) : f + ".single";
      // A sign is accepted only if turning it into text and parsing it back gives the same value.
      if (ParseSign(SignText(gate.sign)) != gate.sign) return gf + ".sign: expected one of + - \u00D7 \u00F7";
      if (row.pair && gate.kind == TypeDoor::FIRE_RATE) return gf + ".kind: a fire-rate gate works only alone";
      if ((gate.sign == GateRule::kTimes || gate.sign == GateRule::kDivide) && gate.number < 1)
        return gf + ".number: multiplying or dividing needs 1 or more";
      if (GateRule::DoesNothing(gate.kind, gate.sign, gate.number))
        return fmt::format("{}: {}{} {} is worth nothing to any crowd", gf, SignText(gate.sign), gate.number, EnumName(gate.kind));
      // A sliding gate needs extra room, so that it is still on the road at the end of its slide.
      float reach = 0.06f + (gate.slideSpeed != 0.0f ? LevelFile::kSlideReach : 0.0f);
      if (!onRoad(gate.x, reach)) return fmt::format("{}.x: {:.3f} puts the gate off the road", gf, gate.x);
    }
    if (row.pair) {
      if (std::fabs(row.gates[0].x - row.gates[1].x) < 0.2f) return f + ".pair[1].x: the two gates overlap";
      if (row.rearmAt <= row.at) return f + ".rearmAt: must come after the pair";
      // After the last row, the arena is the limit for rearming.
      float next = i + 1 < L.rows.size() ? L.rows[i + 1].at : a.at;
      if (row.rearmAt >= next) return f + ".rearmAt: must come before the next row";
    }
  }
  for (size_t i = 0; i < L.walls.size(); ++i) {
    const auto& w = L.walls[i];
    std::string f = fmt::format("walls[{}]", i);
    if (auto e = beforeArena(w.at, f); !e.empty()) return e;
    if (const LevelTurn* t = TurnAt(L, w.at, w.at, 0.2f)) return fmt::format("{}.at: inside the turn at {:.2f}..{:.2f}", f, t->rotateAt, t->doneAt);
    if (!onRoad(w.x, w.width * 0.5f)) return fmt::format("{}.x: {:.3f} with width {:.3f} reaches off the road", f, w.x, w.width);
    // At least 0.12 of the road's width must stay free in total. With half 0.5, a wall may be up
    // to 0.88 wide.
    if (w.width > 2.0f * half - 0.12f) return f + ".width: leaves no way past";
    // Rows on both sides of the wall count, and all of them are compared, so walls need no order
    // of their own.
    for (const auto& row : L.rows)
      if (std::fabs(row.at - w.at) < 0.25f) return f + ".at: too close to a gate row to steer between them";
  }
  for (size_t i = 0; i < L.people.size(); ++i) {
    const auto& p = L.people[i];
    std::string f = fmt::format("people[{}]", i);
    if (auto e = beforeArena(p.at, f); !e.empty()) return e;
    if (p.Count() < 1 || p.Count() > LevelFile::kMaxPeoplePerGroup) return fmt::format("{}.count: expected 1..{}", f, LevelFile::kMaxPeoplePerGroup);
    if (!onRoad(p.x, 0.0f)) return fmt::format("{}.x: {:.3f} is off the road", f, p.x);
    // Offsets are relative to the group's x, so each person is tested at the sum; a group at 0.4
    // with an offset of 0.2 stands at 0.6, off a road with half 0.5.
    for (size_t k = 0; k < p.offsets.size(); ++k)
      if (!onRoad(p.x + p.offsets[k].x, 0.0f)) return fmt::format("{}.offsets[{}]: off the road", f, k);
  }
  if (std::string e = CheckFight(L, beforeArena, onRoad); !e.empty()) return e;
  for (size_t i = 0; i < L.scenery.size(); ++i) {
    const auto& s = L.scenery[i];
    std::string f = fmt::format("scenery[{}]", i);
    // Scenery may stand anywhere along the path, beside the arena included, so the arena limit
    // isn't used here.
    if (s.at < 0.0f || s.at > length) return f + ".at: beyond the path";
    // The test is the reverse of onRoad: the piece's centre must be at least 0.05 outside the
    // edge, on either side.
    if (std::fabs(s.x) < half + 0.05f) return fmt::format("{}.x: {:.3f} stands on the road", f, s.x);
  }
  return {};
}
