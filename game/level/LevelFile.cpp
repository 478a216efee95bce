#include "game/level/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/path/SplinePath.h"
#include "engine/platform/JsonLimits.h"
#include "game/vocab/EnumText.h"

namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// Collects the first problem met; later checks are skipped once one is found.
class Reader {
 public:
  std::string error;
  bool ok() const { return error.empty(); }
  void Fail(const std::string& field, const std::string& reason) {
    if (error.empty()) error = field + ": " + reason;
  }

  // `j` must be an object whose keys are all in `allowed`.
  bool Object(const json& j, const std::string& field, std::initializer_list<std::string_view> allowed) {
    if (!ok()) return false;
    if (!j.is_object()) {
      Fail(field, "expected an object");
      return false;
    }
    for (const auto& item : j.items()) {
      if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) {
        Fail(Join(field, item.key()), "unknown field");
        return false;
      }
    }
    return true;
  }
  const json* Array(const json& obj, const std::string& field, const char* key, size_t maxSize, bool required) {
    if (!ok()) return nullptr;
    auto it = obj.find(key);
    std::string f = Join(field, key);
    if (it == obj.end()) {
      if (required) Fail(f, "missing");
      return nullptr;
    }
    if (!it->is_array()) {
      Fail(f, "expected an array");
      return nullptr;
    }
    if (it->size() > maxSize) {
      Fail(f, fmt::format("more than {} entries", maxSize));
      return nullptr;
    }
    return &*it;
  }
  void Float(const json& obj, const std::string& field, const char* key, float& out, double lo, double hi, bool required) {
    if (!ok()) return;
    auto it = obj.find(key);
    std::string f = Join(field, key);
    if (it == obj.end()) {
      if (required) Fail(f, "missing");
      return;
    }
    if (!it->is_number()) return Fail(f, "expected a number");
    double v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) return Fail(f, fmt::format("{} is outside {}..{}", v, lo, hi));
    out = static_cast<float>(v);
  }
  void Int(const json& obj, const std::string& field, const char* key, int32_t& out, int64_t lo, int64_t hi, bool required) {
    if (!ok()) return;
    auto it = obj.find(key);
    std::string f = Join(field, key);
    if (it == obj.end()) {
      if (required) Fail(f, "missing");
      return;
    }
    if (!it->is_number_integer()) return Fail(f, "expected a whole number");
    int64_t v = it->is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(it->get<uint64_t>(), INT64_MAX)) : it->get<int64_t>();
    if (v < lo || v > hi) return Fail(f, fmt::format("{} is outside {}..{}", v, lo, hi));
    out = static_cast<int32_t>(v);
  }
  void Bool(const json& obj, const std::string& field, const char* key, bool& out) {
    if (!ok()) return;
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (!it->is_boolean()) return Fail(Join(field, key), "expected true or false");
    out = it->get<bool>();
  }
  const std::string* String(const json& obj, const std::string& field, const char* key, bool required) {
    if (!ok()) return nullptr;
    auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) Fail(Join(field, key), "missing");
      return nullptr;
    }
    if (!it->is_string()) {
      Fail(Join(field, key), "expected text");
      return nullptr;
    }
    return it->get_ptr<const std::string*>();
  }
  // [a, b] or [a, b, c] of finite numbers within ±limit.
  bool Vector(const json& j, const std::string& field, size_t n, float* out, double limit) {
    if (!ok()) return false;
    if (!j.is_array() || j.size() != n) {
      Fail(field, fmt::format("expected an array of {} numbers", n));
      return false;
    }
    for (size_t i = 0; i < n; ++i) {
      if (!j[i].is_number()) {
        Fail(Index(field, i), "expected a number");
        return false;
      }
      double v = j[i].get<double>();
      if (!std::isfinite(v) || std::fabs(v) > limit) {
        Fail(Index(field, i), fmt::format("{} is outside -{}..{}", v, limit, limit));
        return false;
      }
      out[i] = static_cast<float>(v);
    }
    return true;
  }

  static std::string Join(const std::string& field, std::string_view key) {
    return field.empty() ? std::string(key) : field + "." + std::string(key);
  }
  static std::string Index(const std::string& field, size_t i) { return fmt::format("{}[{}]", field, i); }
};

const char* KindText(LevelType k) {
  switch (k) {
    case LevelType::Tutorial: return "tutorial";
    case LevelType::Bonus: return "bonus";
    default: return "normal";
  }
}

void ReadGate(Reader& r, const json& j, const std::string& f, LevelGate& g, bool single) {
  if (single) {
    if (!r.Object(j, f, {"kind", "sign", "number", "x", "slideSpeed", "eased"})) return;
  } else if (!r.Object(j, f, {"kind", "sign", "number", "x"})) {
    return;
  }
  if (const std::string* kind = r.String(j, f, "kind", true)) {
    auto k = TryParseEnum<TypeDoor>(*kind);
    // Only member names: a number would accept kinds the gates do not know.
    bool named = false;
    for (const auto& m : EnumMemberList<TypeDoor>()) named |= m.name == *kind;
    if (!k || !named) return r.Fail(Reader::Join(f, "kind"), "expected SECONDS, MINUTES, HOURS, MONSTER or FIRE_RATE");
    g.kind = *k;
  }
  if (const std::string* sign = r.String(j, f, "sign", true)) {
    auto s = ParseSign(*sign);
    if (!s) return r.Fail(Reader::Join(f, "sign"), "expected one of + - \u00D7 \u00F7");
    g.sign = *s;
  }
  r.Int(j, f, "number", g.number, 0, 1000000, true);
  r.Float(j, f, "x", g.x, -1.0, 1.0, true);
  if (single) {
    r.Float(j, f, "slideSpeed", g.slideSpeed, -2.0, 2.0, false);
    r.Bool(j, f, "eased", g.eased);
  }
}

void ReadZone(Reader& r, const json& obj, const std::string& f, const char* key, LevelZone& z) {
  auto it = obj.find(key);
  if (it == obj.end() || !r.ok()) return;
  std::string zf = Reader::Join(f, key);
  if (!r.Object(*it, zf, {"z", "width", "depth"})) return;
  r.Float(*it, zf, "z", z.z, -1.0, 5.0, true);
  r.Float(*it, zf, "width", z.width, 0.01, 5.0, true);
  r.Float(*it, zf, "depth", z.depth, 0.01, 5.0, true);
}

void ReadEnemyType(Reader& r, const json& j, const std::string& f, TypeEnemy& out) {
  const std::string* text = r.String(j, f, "type", false);
  if (!text) return;
  for (const auto& m : EnumMemberList<TypeEnemy>())
    if (m.name == *text) {
      out = m.value;
      return;
    }
  r.Fail(Reader::Join(f, "type"), "expected NORMAL, NINJA, SHOOTER, SUIT_NORMAL, NORMAL_END or BIG");
}

void ReadFight(Reader& r, const json& doc, LevelFile& L) {
  if (const json* list = r.Array(doc, "", "enemies", LevelFile::kMaxItems, false)) {
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
      const json& j = (*list)[i];
      std::string f = Reader::Index("enemies", i);
      LevelRoadEnemy e;
      if (!r.Object(j, f, {"type", "at", "x", "health", "speed", "wake"})) break;
      ReadEnemyType(r, j, f, e.type);
      r.Float(j, f, "at", e.at, 0.0, 1000.0, true);
      r.Float(j, f, "x", e.x, -1.0, 1.0, true);
      r.Int(j, f, "health", e.health, 1, 100000, true);
      r.Float(j, f, "speed", e.speed, 0.0, 2.0, false);
      r.Int(j, f, "wake", e.wake, -1, static_cast<int64_t>(LevelFile::kMaxItems) - 1, false);
      L.enemies.push_back(e);
    }
  }
  if (const json* list = r.Array(doc, "", "wakes", LevelFile::kMaxItems, false)) {
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
      std::string f = Reader::Index("wakes", i);
      LevelWake w;
      if (!r.Object((*list)[i], f, {"at"})) break;
      r.Float((*list)[i], f, "at", w.at, 0.0, 1000.0, true);
      L.wakes.push_back(w);
    }
  }
  if (const json* list = r.Array(doc, "", "traps", LevelFile::kMaxItems, false)) {
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
      const json& j = (*list)[i];
      std::string f = Reader::Index("traps", i);
      LevelTrap t;
      if (!r.Object(j, f, {"kind", "at", "x", "width", "hits", "blast"})) break;
      if (const std::string* kind = r.String(j, f, "kind", true)) {
        auto k = ParseTrapKind(*kind);
        if (!k) {
          r.Fail(Reader::Join(f, "kind"), "expected barrier, lock, podium, pusher or barrel");
          break;
        }
        t.kind = *k;
      }
      t.hits = t.kind == TrapKind::Lock ? 2 : 4;
      r.Float(j, f, "at", t.at, 0.0, 1000.0, true);
      r.Float(j, f, "x", t.x, -1.0, 1.0, true);
      r.Float(j, f, "width", t.width, 0.05, 0.6, false);
      if (t.kind == TrapKind::Barrier && j.contains("hits")) r.Fail(Reader::Join(f, "hits"), "a barrier always takes 4 hits");
      r.Int(j, f, "hits", t.hits, 1, 1000, false);
      r.Float(j, f, "blast", t.blast, 0.05, 1.0, false);
      L.traps.push_back(t);
    }
  }
  if (const json* list = r.Array(doc, "", "enemyWalls", LevelFile::kMaxItems, false)) {
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
      const json& j = (*list)[i];
      std::string f = Reader::Index("enemyWalls", i);
      LevelEnemyWall w;
      if (!r.Object(j, f, {"tag", "at", "x", "width"})) break;
      if (const std::string* tag = r.String(j, f, "tag", true)) {
        if (*tag != "WallZombie" && *tag != "WallZombieFx" && *tag != "WallStopZombie") {
          r.Fail(Reader::Join(f, "tag"), "expected WallZombie, WallZombieFx or WallStopZombie");
          break;
        }
        w.tag = *tag;
      }
      r.Float(j, f, "at", w.at, 0.0, 1000.0, true);
      r.Float(j, f, "x", w.x, -1.0, 1.0, true);
      r.Float(j, f, "width", w.width, 0.02, 1.0, true);
      L.enemyWalls.push_back(w);
    }
  }
  if (const json* list = r.Array(doc, "", "pets", LevelFile::kMaxItems, false)) {
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
      const json& j = (*list)[i];
      std::string f = Reader::Index("pets", i);
      LevelRoadPet p;
      if (!r.Object(j, f, {"at", "x", "id"})) break;
      r.Float(j, f, "at", p.at, 0.0, 1000.0, true);
      r.Float(j, f, "x", p.x, -1.0, 1.0, true);
      r.Int(j, f, "id", p.id, 0, LevelFile::kPetKinds - 1, true);
      L.pets.push_back(p);
    }
  }
  if (const json* list = r.Array(doc, "", "keys", LevelFile::kMaxItems, false)) {
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
      const json& j = (*list)[i];
      std::string f = Reader::Index("keys", i);
      LevelKey k;
      if (!r.Object(j, f, {"at", "x"})) break;
      r.Float(j, f, "at", k.at, 0.0, 1000.0, true);
      r.Float(j, f, "x", k.x, -1.0, 1.0, true);
      L.keys.push_back(k);
    }
  }
}

void ReadDocument(Reader& r, const json& doc, LevelFile& L) {
  if (!r.Object(doc, "", {"version", "name", "kind", "index", "seed", "difficulty", "roadHalfWidth", "path", "turns",
                          "rows", "walls", "people", "arena", "scenery", "enemies", "wakes", "traps", "enemyWalls",
                          "pets", "keys"}))
    return;
  int32_t version = 0;
  r.Int(doc, "", "version", version, LevelFile::kVersion, LevelFile::kVersion, true);
  if (const std::string* name = r.String(doc, "", "name", true)) {
    if (name->empty() || name->size() > 64) r.Fail("name", "expected 1 to 64 characters");
    L.name = *name;
  }
  if (const std::string* kind = r.String(doc, "", "kind", true)) {
    if (*kind == "tutorial") L.kind = LevelType::Tutorial;
    else if (*kind == "bonus") L.kind = LevelType::Bonus;
    else if (*kind == "normal") L.kind = LevelType::NormalLevel;
    else r.Fail("kind", "expected tutorial, bonus or normal");
  }
  r.Int(doc, "", "index", L.index, 1, 1000, true);
  if (r.ok()) {
    auto it = doc.find("seed");
    if (it == doc.end()) r.Fail("seed", "missing");
    else if (!it->is_number_unsigned()) r.Fail("seed", "expected a whole number of 0 or more");
    else L.seed = it->get<uint64_t>();
  }
  r.Float(doc, "", "difficulty", L.difficulty, 0.0, 1.0, true);
  r.Float(doc, "", "roadHalfWidth", L.roadHalfWidth, 0.1, 1.0, false);

  if (r.ok()) {
    auto it = doc.find("path");
    if (it == doc.end()) {
      r.Fail("path", "missing");
    } else if (r.Object(*it, "path", {"waypoints"})) {
      if (const json* wps = r.Array(*it, "path", "waypoints", LevelFile::kMaxWaypoints, true)) {
        for (size_t i = 0; i < wps->size() && r.ok(); ++i) {
          float v[3] = {0, 0, 0};
          if (r.Vector((*wps)[i], Reader::Index("path.waypoints", i), 3, v, 200.0)) L.waypoints.push_back({v[0], v[1], v[2]});
        }
      }
    }
  }
  if (const json* turns = r.Array(doc, "", "turns", LevelFile::kMaxItems, false)) {
    for (size_t i = 0; i < turns->size() && r.ok(); ++i) {
      std::string f = Reader::Index("turns", i);
      LevelTurn t;
      if (!r.Object((*turns)[i], f, {"rotateAt", "doneAt"})) break;
      r.Float((*turns)[i], f, "rotateAt", t.rotateAt, 0.0, 1000.0, true);
      r.Float((*turns)[i], f, "doneAt", t.doneAt, 0.0, 1000.0, true);
      L.turns.push_back(t);
    }
  }
  if (const json* rows = r.Array(doc, "", "rows", LevelFile::kMaxItems, false)) {
    for (size_t i = 0; i < rows->size() && r.ok(); ++i) {
      const json& j = (*rows)[i];
      std::string f = Reader::Index("rows", i);
      LevelGateRow row;
      if (!r.Object(j, f, {"at", "single", "pair", "rearmAt"})) break;
      r.Float(j, f, "at", row.at, 0.0, 1000.0, true);
      bool hasSingle = j.contains("single"), hasPair = j.contains("pair");
      if (hasSingle == hasPair) {
        r.Fail(f, "expected exactly one of single or pair");
        break;
      }
      if (hasSingle) {
        if (j.contains("rearmAt")) r.Fail(Reader::Join(f, "rearmAt"), "only pairs have a re-arm zone");
        row.gates.emplace_back();
        ReadGate(r, j["single"], Reader::Join(f, "single"), row.gates.back(), true);
      } else {
        row.pair = true;
        const json& p = j["pair"];
        if (!p.is_array() || p.size() != 2) {
          r.Fail(Reader::Join(f, "pair"), "expected an array of 2 gates");
          break;
        }
        for (size_t g = 0; g < 2 && r.ok(); ++g) {
          row.gates.emplace_back();
          ReadGate(r, p[g], Reader::Index(Reader::Join(f, "pair"), g), row.gates.back(), false);
        }
        r.Float(j, f, "rearmAt", row.rearmAt, 0.0, 1000.0, true);
      }
      L.rows.push_back(std::move(row));
    }
  }
  if (const json* walls = r.Array(doc, "", "walls", LevelFile::kMaxItems, false)) {
    for (size_t i = 0; i < walls->size() && r.ok(); ++i) {
      std::string f = Reader::Index("walls", i);
      LevelWall w;
      if (!r.Object((*walls)[i], f, {"at", "x", "width"})) break;
      r.Float((*walls)[i], f, "at", w.at, 0.0, 1000.0, true);
      r.Float((*walls)[i], f, "x", w.x, -1.0, 1.0, true);
      r.Float((*walls)[i], f, "width", w.width, 0.02, 0.5, true);
      L.walls.push_back(w);
    }
  }
  if (const json* people = r.Array(doc, "", "people", LevelFile::kMaxItems, false)) {
    for (size_t i = 0; i < people->size() && r.ok(); ++i) {
      const json& j = (*people)[i];
      std::string f = Reader::Index("people", i);
      LevelPeople p;
      if (!r.Object(j, f, {"at", "x", "count", "offsets"})) break;
      r.Float(j, f, "at", p.at, 0.0, 1000.0, true);
      r.Float(j, f, "x", p.x, -1.0, 1.0, true);
      bool hasCount = j.contains("count"), hasOffsets = j.contains("offsets");
      if (hasCount == hasOffsets) {
        r.Fail(f, "expected exactly one of count or offsets");
        break;
      }
      r.Int(j, f, "count", p.count, 1, LevelFile::kMaxPeoplePerGroup, false);
      if (const json* offs = r.Array(j, f, "offsets", LevelFile::kMaxPeoplePerGroup, false)) {
        if (offs->empty()) r.Fail(Reader::Join(f, "offsets"), "expected at least one entry");
        for (size_t k = 0; k < offs->size() && r.ok(); ++k) {
          float v[2];
          if (r.Vector((*offs)[k], Reader::Index(Reader::Join(f, "offsets"), k), 2, v, 0.5)) p.offsets.push_back({v[0], v[1]});
        }
      }
      L.people.push_back(std::move(p));
    }
  }
  if (r.ok()) {
    auto it = doc.find("arena");
    if (it == doc.end()) {
      r.Fail("arena", "missing");
    } else if (r.Object(*it, "arena", {"at", "layout", "boss", "enemies", "endgame", "monsterMove", "monsterFind", "gather"})) {
      LevelArena& a = L.arena;
      r.Float(*it, "arena", "at", a.at, 0.0, 1000.0, true);
      r.Int(*it, "arena", "layout", a.layout, 0, 2, true);
      r.Bool(*it, "arena", "boss", a.boss);
      if (const json* enemies = r.Array(*it, "arena", "enemies", LevelFile::kMaxItems, false)) {
        for (size_t i = 0; i < enemies->size() && r.ok(); ++i) {
          std::string f = Reader::Index("arena.enemies", i);
          LevelEnemySlot e;
          const json& j = (*enemies)[i];
          if (!r.Object(j, f, {"x", "z", "health", "type", "aims"})) break;
          r.Float(j, f, "x", e.x, -2.0, 2.0, true);
          r.Float(j, f, "z", e.z, 0.0, 5.0, true);
          r.Int(j, f, "health", e.health, 1, 100000, true);
          ReadEnemyType(r, j, f, e.type);
          if (const json* aims = r.Array(j, f, "aims", 8, false)) {
            for (size_t k = 0; k < aims->size() && r.ok(); ++k) {
              float v[3];
              if (r.Vector((*aims)[k], Reader::Index(Reader::Join(f, "aims"), k), 3, v, 1.0)) e.aims.push_back({v[0], v[1], v[2]});
            }
          }
          a.enemies.push_back(e);
        }
      }
      ReadZone(r, *it, "arena", "endgame", a.endgame);
      ReadZone(r, *it, "arena", "monsterMove", a.monsterMove);
      ReadZone(r, *it, "arena", "monsterFind", a.monsterFind);
      if (r.ok() && it->contains("gather")) {
        float v[2];
        if (r.Vector((*it)["gather"], "arena.gather", 2, v, 5.0)) a.gather = {v[0], v[1]};
      }
    }
  }
  if (const json* scenery = r.Array(doc, "", "scenery", LevelFile::kMaxScenery, false)) {
    for (size_t i = 0; i < scenery->size() && r.ok(); ++i) {
      std::string f = Reader::Index("scenery", i);
      LevelScenery s;
      if (!r.Object((*scenery)[i], f, {"at", "x", "kind", "scale"})) break;
      r.Float((*scenery)[i], f, "at", s.at, 0.0, 1000.0, true);
      r.Float((*scenery)[i], f, "x", s.x, -3.0, 3.0, true);
      r.Int((*scenery)[i], f, "kind", s.kind, 0, LevelFile::kSceneryKinds - 1, true);
      r.Float((*scenery)[i], f, "scale", s.scale, 0.2, 5.0, false);
      L.scenery.push_back(s);
    }
  }
  ReadFight(r, doc, L);
}

// Whether [a, b] meets a turn (with a margin): the road's sideways frame swings there.
const LevelTurn* TurnAt(const LevelFile& L, float a, float b, float margin) {
  for (const auto& t : L.turns)
    if (b >= t.rotateAt - margin && a <= t.doneAt + margin) return &t;
  return nullptr;
}

int LayoutForHeading(const engine::Vector3& tangent) {
  engine::Vector3 d = glm::normalize(engine::Vector3(tangent.x, 0.0f, tangent.z));
  if (d.z > 0.985f) return 0;   // straight ahead: the enemies march towards -z
  if (d.x > 0.985f) return 1;   // heading +x: they march towards -x
  if (d.x < -0.985f) return 2;  // heading -x: they march towards +x
  return -1;
}

template <class BeforeArena, class OnRoad>
std::string CheckFight(const LevelFile& L, const BeforeArena& beforeArena, const OnRoad& onRoad) {
  for (size_t i = 0; i < L.enemies.size(); ++i) {
    const auto& e = L.enemies[i];
    std::string f = fmt::format("enemies[{}]", i);
    if (auto err = beforeArena(e.at, f); !err.empty()) return err;
    if (e.type == TypeEnemy::NORMAL_END) return f + ".type: NORMAL_END fights only in the arena";
    if (!onRoad(e.x, 0.03f)) return fmt::format("{}.x: {:.3f} is off the road", f, e.x);
    if (const LevelTurn* t = TurnAt(L, e.at, e.at, 0.2f)) return fmt::format("{}.at: inside the turn at {:.2f}..{:.2f}", f, t->rotateAt, t->doneAt);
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
    const float reach = t.kind == TrapKind::Barrel ? 0.03f : t.width * 0.5f;
    if (!onRoad(t.x, reach)) return fmt::format("{}.x: {:.3f} with width {:.3f} reaches off the road", f, t.x, t.width);
    // A pusher cannot be shot down: like a wall it must leave a way past.
    if (t.kind == TrapKind::Pusher && t.width > 2.0f * half - 0.12f) return f + ".width: leaves no way past";
  }
  for (size_t i = 0; i < L.enemyWalls.size(); ++i) {
    const auto& w = L.enemyWalls[i];
    std::string f = fmt::format("enemyWalls[{}]", i);
    if (auto err = beforeArena(w.at, f); !err.empty()) return err;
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

namespace {
constexpr std::string_view kTrapKinds[] = {"barrier", "lock", "podium", "pusher", "barrel"};
}

std::string TrapKindText(TrapKind kind) { return std::string(kTrapKinds[static_cast<size_t>(kind)]); }

std::optional<TrapKind> ParseTrapKind(std::string_view text) {
  for (size_t i = 0; i < std::size(kTrapKinds); ++i)
    if (kTrapKinds[i] == text) return static_cast<TrapKind>(i);
  return std::nullopt;
}

std::string SignText(char16_t sign) {
  switch (sign) {
    case kSignPlus: return "+";
    case kSignMinus: return "-";
    case kSignTimes: return "\u00D7";
    case kSignDivide: return "\u00F7";
    default: return "?";
  }
}

std::optional<char16_t> ParseSign(std::string_view text) {
  if (text == "+") return kSignPlus;
  if (text == "-") return kSignMinus;
  if (text == "\u00D7") return kSignTimes;
  if (text == "\u00F7") return kSignDivide;
  return std::nullopt;
}

float LevelFile::PathLength() const { return engine::SplinePath(waypoints).length(); }

std::string LevelFile::Check() const {
  if (waypoints.size() < 2) return "path.waypoints: expected at least 2 waypoints";
  if (waypoints.size() > kMaxWaypoints) return fmt::format("path.waypoints: more than {} entries", kMaxWaypoints);
  for (size_t i = 1; i < waypoints.size(); ++i) {
    float d = glm::length(waypoints[i] - waypoints[i - 1]);
    if (!(d >= 0.5f)) return fmt::format("path.waypoints[{}]: {:.3f} from the previous waypoint; at least 0.5 keeps the road smooth", i, d);
  }
  for (size_t i = 1; i + 1 < waypoints.size(); ++i) {
    engine::Vector3 a = glm::normalize(waypoints[i] - waypoints[i - 1]), b = glm::normalize(waypoints[i + 1] - waypoints[i]);
    if (glm::dot(a, b) < -0.01f) return fmt::format("path.waypoints[{}]: the road turns back by more than 90 degrees", i);
  }
  engine::SplinePath path(waypoints);
  const float length = path.length();
  if (length < kMinLength || length > kMaxLength)
    return fmt::format("path: {:.2f} units long; expected {}..{}", length, kMinLength, kMaxLength);

  const float half = roadHalfWidth;
  for (size_t i = 0; i < turns.size(); ++i) {
    const auto& t = turns[i];
    std::string f = fmt::format("turns[{}]", i);
    if (!(t.rotateAt < t.doneAt)) return f + ".doneAt: must come after rotateAt";
    if (t.doneAt > length) return fmt::format("{}.doneAt: {:.2f} is beyond the path's end at {:.2f}", f, t.doneAt, length);
    if (i > 0 && t.rotateAt <= turns[i - 1].doneAt) return f + ".rotateAt: overlaps the previous turn";
  }
  // Every bend of the road needs a turn around it, or bullets fired there would be thrown sideways.
  for (size_t i = 1; i + 1 < waypoints.size(); ++i) {
    engine::Vector3 a = glm::normalize(waypoints[i] - waypoints[i - 1]), b = glm::normalize(waypoints[i + 1] - waypoints[i]);
    if (glm::dot(a, b) > 0.985f) continue;
    float at = path.DistanceAtWaypoint(i);
    bool covered = false;
    for (const auto& t : turns) covered |= t.rotateAt <= at && at <= t.doneAt;
    if (!covered) return fmt::format("path.waypoints[{}]: the bend at {:.2f} has no turn around it", i, at);
  }

  const LevelArena& a = arena;
  if (a.at < 1.0f || a.at > length - 0.3f)
    return fmt::format("arena.at: {:.2f} must lie between 1 and 0.3 before the path's end at {:.2f}", a.at, length);
  if (const LevelTurn* t = TurnAt(*this, a.at, length, 0.0f))
    return fmt::format("arena.at: the arena meets the turn at {:.2f}..{:.2f}", t->rotateAt, t->doneAt);
  int heading = LayoutForHeading(path.TangentAt(a.at));
  if (heading < 0) return "arena.at: the road must run along +z, +x or -x into the arena";
  if (heading != a.layout)
    return fmt::format("arena.layout: {} makes the enemies march away from a crowd that arrives with layout {}", a.layout, heading);
  int bosses = 0;
  const float zoneHalf = std::min(a.monsterMove.width, a.monsterFind.width) * 0.5f;
  for (size_t i = 0; i < a.enemies.size(); ++i) {
    const LevelEnemySlot& e = a.enemies[i];
    std::string f = fmt::format("arena.enemies[{}]", i);
    if (e.z <= a.monsterFind.z + a.monsterFind.depth * 0.5f) return f + ".z: starts inside the crowd's zone";
    // Outside the zones it would never turn to the crowd and would march past for ever.
    if (std::fabs(e.x) > zoneHalf) return fmt::format("{}.x: {:.3f} is outside the zones' half-width {:.3f}", f, e.x, zoneHalf);
    if (e.type != TypeEnemy::NORMAL_END && e.type != TypeEnemy::BIG) return f + ".type: expected NORMAL_END or BIG in the arena";
    if (e.type == TypeEnemy::BIG) ++bosses;
    if (!e.aims.empty() && e.type != TypeEnemy::BIG) return f + ".aims: only a boss has aim points";
    for (size_t k = 0; k < e.aims.size(); ++k) {
      const engine::Vector3& p = e.aims[k];
      if (std::fabs(p.x) > kBossHalfWidth || p.y < 0.0f || p.y > kBossHeight || std::fabs(p.z) > kBossHalfDepth)
        return fmt::format("{}.aims[{}]: outside the boss's body, where homing bullets would never hit", f, k);
    }
  }
  if (a.boss) {
    if (bosses != 1) return fmt::format("arena.enemies: a boss level needs exactly one BIG enemy, not {}", bosses);
    for (const auto& e : a.enemies)
      if (e.type == TypeEnemy::BIG && e.aims.empty()) return "arena.enemies: the boss needs at least one aim point";
  }
  if (a.monsterFind.z < 0.0f) return "arena.monsterFind.z: behind the arena entry";
  if (a.monsterMove.z <= a.monsterFind.z) return "arena.monsterMove.z: must lie beyond monsterFind";

  auto onRoad = [&](float x, float reach) { return std::fabs(x) + reach <= half + 1e-4f; };
  auto beforeArena = [&](float at, const std::string& f) -> std::string {
    if (at < 0.5f || at > a.at - 0.3f) return fmt::format("{}.at: {:.2f} must lie between 0.5 and 0.3 before the arena at {:.2f}", f, at, a.at);
    return {};
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    std::string f = fmt::format("rows[{}]", i);
    if (auto e = beforeArena(row.at, f); !e.empty()) return e;
    if (i > 0 && row.at - rows[i - 1].at < kMinRowGap)
      return fmt::format("{}.at: {:.2f} after the previous row; at least {} leaves time to steer", f, row.at - rows[i - 1].at, kMinRowGap);
    if (const LevelTurn* t = TurnAt(*this, row.at, row.at, 0.3f))
      return fmt::format("{}.at: inside the turn at {:.2f}..{:.2f}", f, t->rotateAt, t->doneAt);
    if (row.gates.size() != (row.pair ? 2u : 1u)) return f + ": a single gate needs 1 gate, a pair 2";
    for (size_t g = 0; g < row.gates.size(); ++g) {
      const LevelGate& gate = row.gates[g];
      std::string gf = row.pair ? fmt::format("{}.pair[{}]", f, g) : f + ".single";
      if (ParseSign(SignText(gate.sign)) != gate.sign) return gf + ".sign: expected one of + - \u00D7 \u00F7";
      if (row.pair && gate.kind == TypeDoor::FIRE_RATE) return gf + ".kind: a fire-rate gate works only alone";
      if ((gate.sign == kSignTimes || gate.sign == kSignDivide) && gate.number < 1)
        return gf + ".number: multiplying or dividing needs 1 or more";
      if (GateRule::DoesNothing(gate.kind, gate.sign, gate.number))
        return fmt::format("{}: {}{} {} is worth nothing to any crowd", gf, SignText(gate.sign), gate.number, EnumName(gate.kind));
      float reach = 0.06f + (gate.slideSpeed != 0.0f ? kSlideReach : 0.0f);
      if (!onRoad(gate.x, reach)) return fmt::format("{}.x: {:.3f} puts the gate off the road", gf, gate.x);
    }
    if (row.pair) {
      if (std::fabs(row.gates[0].x - row.gates[1].x) < 0.2f) return f + ".pair[1].x: the two gates overlap";
      if (row.rearmAt <= row.at) return f + ".rearmAt: must come after the pair";
      float next = i + 1 < rows.size() ? rows[i + 1].at : a.at;
      if (row.rearmAt >= next) return f + ".rearmAt: must come before the next row";
    }
  }
  for (size_t i = 0; i < walls.size(); ++i) {
    const auto& w = walls[i];
    std::string f = fmt::format("walls[{}]", i);
    if (auto e = beforeArena(w.at, f); !e.empty()) return e;
    if (const LevelTurn* t = TurnAt(*this, w.at, w.at, 0.2f)) return fmt::format("{}.at: inside the turn at {:.2f}..{:.2f}", f, t->rotateAt, t->doneAt);
    if (!onRoad(w.x, w.width * 0.5f)) return fmt::format("{}.x: {:.3f} with width {:.3f} reaches off the road", f, w.x, w.width);
    if (w.width > 2.0f * half - 0.12f) return f + ".width: leaves no way past";
    for (const auto& row : rows)
      if (std::fabs(row.at - w.at) < 0.25f) return f + ".at: too close to a gate row to steer between them";
  }
  for (size_t i = 0; i < people.size(); ++i) {
    const auto& p = people[i];
    std::string f = fmt::format("people[{}]", i);
    if (auto e = beforeArena(p.at, f); !e.empty()) return e;
    if (p.Count() < 1 || p.Count() > kMaxPeoplePerGroup) return fmt::format("{}.count: expected 1..{}", f, kMaxPeoplePerGroup);
    if (!onRoad(p.x, 0.0f)) return fmt::format("{}.x: {:.3f} is off the road", f, p.x);
    for (size_t k = 0; k < p.offsets.size(); ++k)
      if (!onRoad(p.x + p.offsets[k].x, 0.0f)) return fmt::format("{}.offsets[{}]: off the road", f, k);
  }
  if (std::string e = CheckFight(*this, beforeArena, onRoad); !e.empty()) return e;
  for (size_t i = 0; i < scenery.size(); ++i) {
    const auto& s = scenery[i];
    std::string f = fmt::format("scenery[{}]", i);
    if (s.at < 0.0f || s.at > length) return f + ".at: beyond the path";
    if (std::fabs(s.x) < half + 0.05f) return fmt::format("{}.x: {:.3f} stands on the road", f, s.x);
  }
  return {};
}

std::optional<LevelFile> LevelFile::Parse(std::string_view text, std::string_view source, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<LevelFile> {
    if (error) *error = fmt::format("{}: {}", source, why);
    return std::nullopt;
  };
  try {
    std::string why;
    auto doc = engine::JsonLimits::Parse(text, &why, kMaxFileBytes, kMaxDepth);
    if (!doc) return fail(why);
    Reader r;
    LevelFile L;
    ReadDocument(r, *doc, L);
    if (!r.ok()) return fail(r.error);
    if (std::string e = L.Check(); !e.empty()) return fail(e);
    return L;
  } catch (const std::exception& e) {
    return fail(std::string("unreadable: ") + e.what());
  }
}

std::optional<LevelFile> LevelFile::Load(const std::string& path, std::string* error) {
  std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  // One byte past the cap, so that Parse refuses an oversized file without it all being read;
  // a FIFO or folder in a level's place is refused at once instead of blocking the boot.
  std::string text, why;
  if (!engine::JsonLimits::ReadFile(path, kMaxFileBytes + 1, text, why) && text.size() <= kMaxFileBytes) {
    if (error) *error = name + why.substr(std::min(why.size(), path.size()));
    return std::nullopt;
  }
  return Parse(text, name, error);
}

std::string LevelFile::ToJson() const {
  auto num = [](float v) { return std::round(static_cast<double>(v) * 10000.0) / 10000.0; };
  ojson doc;
  doc["version"] = kVersion;
  doc["name"] = name;
  doc["kind"] = KindText(kind);
  doc["index"] = index;
  doc["seed"] = seed;
  doc["difficulty"] = num(difficulty);
  doc["roadHalfWidth"] = num(roadHalfWidth);
  ojson wps = ojson::array();
  for (const auto& w : waypoints) wps.push_back({num(w.x), num(w.y), num(w.z)});
  doc["path"]["waypoints"] = wps;
  doc["turns"] = ojson::array();
  for (const auto& t : turns) doc["turns"].push_back({{"rotateAt", num(t.rotateAt)}, {"doneAt", num(t.doneAt)}});
  auto gateJson = [&](const LevelGate& g, bool single) {
    ojson j;
    j["kind"] = EnumName(g.kind);
    j["sign"] = SignText(g.sign);
    j["number"] = g.number;
    j["x"] = num(g.x);
    if (single && g.slideSpeed != 0.0f) j["slideSpeed"] = num(g.slideSpeed);
    if (single && g.eased) j["eased"] = true;
    return j;
  };
  doc["rows"] = ojson::array();
  for (const auto& row : rows) {
    ojson j;
    j["at"] = num(row.at);
    if (row.pair) {
      j["pair"] = ojson::array();
      for (const auto& g : row.gates) j["pair"].push_back(gateJson(g, false));
      j["rearmAt"] = num(row.rearmAt);
    } else if (!row.gates.empty()) {
      j["single"] = gateJson(row.gates[0], true);
    }
    doc["rows"].push_back(j);
  }
  doc["walls"] = ojson::array();
  for (const auto& w : walls) doc["walls"].push_back({{"at", num(w.at)}, {"x", num(w.x)}, {"width", num(w.width)}});
  doc["people"] = ojson::array();
  for (const auto& p : people) {
    ojson j;
    j["at"] = num(p.at);
    j["x"] = num(p.x);
    if (p.offsets.empty()) {
      j["count"] = p.count;
    } else {
      j["offsets"] = ojson::array();
      for (const auto& o : p.offsets) j["offsets"].push_back({num(o.x), num(o.y)});
    }
    doc["people"].push_back(j);
  }
  ojson a;
  a["at"] = num(arena.at);
  a["layout"] = arena.layout;
  a["boss"] = arena.boss;
  a["enemies"] = ojson::array();
  for (const auto& e : arena.enemies) {
    ojson j{{"x", num(e.x)}, {"z", num(e.z)}, {"health", e.health}};
    if (e.type != TypeEnemy::NORMAL_END) j["type"] = EnumName(e.type);
    if (!e.aims.empty()) {
      j["aims"] = ojson::array();
      for (const auto& p : e.aims) j["aims"].push_back({num(p.x), num(p.y), num(p.z)});
    }
    a["enemies"].push_back(j);
  }
  auto zone = [&](const LevelZone& z) { return ojson{{"z", num(z.z)}, {"width", num(z.width)}, {"depth", num(z.depth)}}; };
  a["endgame"] = zone(arena.endgame);
  a["monsterMove"] = zone(arena.monsterMove);
  a["monsterFind"] = zone(arena.monsterFind);
  a["gather"] = {num(arena.gather.x), num(arena.gather.y)};
  doc["arena"] = a;
  doc["scenery"] = ojson::array();
  for (const auto& s : scenery) {
    ojson j{{"at", num(s.at)}, {"x", num(s.x)}, {"kind", s.kind}};
    if (s.scale != 1.0f) j["scale"] = num(s.scale);
    doc["scenery"].push_back(j);
  }
  // The fight on the road: written only when there is one, so older files read back alike.
  if (!enemies.empty()) {
    doc["enemies"] = ojson::array();
    for (const auto& e : enemies) {
      ojson j{{"type", EnumName(e.type)}, {"at", num(e.at)}, {"x", num(e.x)}, {"health", e.health}};
      if (e.speed != 0.2f) j["speed"] = num(e.speed);
      if (e.wake >= 0) j["wake"] = e.wake;
      doc["enemies"].push_back(j);
    }
  }
  if (!wakes.empty()) {
    doc["wakes"] = ojson::array();
    for (const auto& w : wakes) doc["wakes"].push_back({{"at", num(w.at)}});
  }
  if (!traps.empty()) {
    doc["traps"] = ojson::array();
    for (const auto& t : traps) {
      ojson j{{"kind", TrapKindText(t.kind)}, {"at", num(t.at)}, {"x", num(t.x)}};
      if (t.kind != TrapKind::Barrel) j["width"] = num(t.width);
      if (t.kind == TrapKind::Lock || t.kind == TrapKind::Podium) j["hits"] = t.hits;
      if (t.kind == TrapKind::Barrel) j["blast"] = num(t.blast);
      doc["traps"].push_back(j);
    }
  }
  if (!enemyWalls.empty()) {
    doc["enemyWalls"] = ojson::array();
    for (const auto& w : enemyWalls) doc["enemyWalls"].push_back({{"tag", w.tag}, {"at", num(w.at)}, {"x", num(w.x)}, {"width", num(w.width)}});
  }
  if (!pets.empty()) {
    doc["pets"] = ojson::array();
    for (const auto& p : pets) doc["pets"].push_back({{"at", num(p.at)}, {"x", num(p.x)}, {"id", p.id}});
  }
  if (!keys.empty()) {
    doc["keys"] = ojson::array();
    for (const auto& k : keys) doc["keys"].push_back({{"at", num(k.at)}, {"x", num(k.x)}});
  }
  return doc.dump(1) + "\n";
}

std::vector<engine::Vector2> LevelPeople::Spots() const {
  if (!offsets.empty()) return offsets;
  std::vector<engine::Vector2> out;
  for (int i = 0; i < count; ++i) {
    if (i == 0) {
      out.push_back({0, 0});
      continue;
    }
    float angle = 6.2831853f * static_cast<float>(i - 1) / static_cast<float>(std::max(1, count - 1));
    float r = 0.045f + 0.02f * static_cast<float>((i - 1) / 6);
    out.push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  return out;
}
