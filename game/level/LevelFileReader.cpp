#include "game/level/LevelFileReader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <fmt/format.h>

#include "game/vocab/EnumText.h"

namespace {

using json = nlohmann::json;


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


}  // namespace

std::string LevelFileReader::Read(const json& doc, LevelFile& out) {
  Reader r;
  ReadDocument(r, doc, out);
  return r.error;
}
