/*
 * Fills a LevelFile from parsed JSON, field by field, refusing unknown fields, wrong types and
 * values out of range. Read starts one JsonFields over the document, and ReadDocument and its
 * helpers pass it along, moving it to each nested object with At so that a problem is named by its
 * full field path. Loops and later sections test ok() and stop once a problem is found, and Read
 * returns the first one. Rules that relate entries to each other or to the road, such as a turn
 * ending after it starts, are not tested here. Parse runs LevelChecker on the result afterwards.
 */
#include "game/level/LevelFileReader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <fmt/format.h>

#include "game/data/JsonFields.h"
#include "game/vocab/EnumText.h"

namespace {

using json = nlohmann::json;

// Reads one gate into `g`, which the caller has already placed in its row. The field lists differ
// because sliding belongs to single gates: a pair gate that names slideSpeed or eased is refused
// as having an unknown field, instead of having it silently ignored.
void ReadGate(JsonFields& r, const json& j, const std::string& f, LevelGate& g, bool single) {
  if (single) {
    if (!r.At(j, f).Only({"kind", "sign", "number", "x", "slideSpeed", "eased"})) return;
  } else if (!r.At(j, f).Only({"kind", "sign", "number", "x"})) {
    return;
  }
  if (const std::string* kind = r.At(j, f).FindText("kind", true)) {
    auto k = TryParseEnum<TypeDoor>(*kind);
    // Only member names: a number would accept kinds the gates do not know.
    bool named = false;
    for (const auto& m : EnumMemberList<TypeDoor>()) named |= m.name == *kind;
    if (!k || !named) return r.Problem(JsonFields::Join(f, "kind"), "expected SECONDS, MINUTES, HOURS, MONSTER or FIRE_RATE");
    g.kind = *k;
  }
  if (const std::string* sign = r.At(j, f).FindText("sign", true)) {
    auto s = ParseSign(*sign);
    if (!s) return r.Problem(JsonFields::Join(f, "sign"), "expected one of + - \u00D7 \u00F7");
    g.sign = *s;
  }
  r.At(j, f).Whole("number", g.number, 0, 1000000, true);
  r.At(j, f).Number("x", g.x, -1.0, 1.0, true);
  if (single) {
    r.At(j, f).Number("slideSpeed", g.slideSpeed, -2.0, 2.0, false);
    r.At(j, f).Flag("eased", g.eased);
  }
}

// An absent zone is no problem: `z` keeps the default size and place that LevelArena gives it.
// Once the zone is present, z, width and depth are all required, so a file cannot mix its own
// numbers with defaults.
void ReadZone(JsonFields& r, const json& obj, const std::string& f, const char* key, LevelZone& z) {
  auto it = obj.find(key);
  if (it == obj.end() || !r.ok()) return;
  std::string zf = JsonFields::Join(f, key);
  if (!r.At(*it, zf).Only({"z", "width", "depth"})) return;
  r.At(*it, zf).Number("z", z.z, -1.0, 5.0, true);
  r.At(*it, zf).Number("width", z.width, 0.01, 5.0, true);
  r.At(*it, zf).Number("depth", z.depth, 0.01, 5.0, true);
}

// Without a "type" field, `out` keeps what the caller's struct started with: NORMAL for an enemy
// on the road, NORMAL_END for an arena slot. Comparing against the member names means that a
// number written as text is refused.
void ReadEnemyType(JsonFields& r, const json& j, const std::string& f, TypeEnemy& out) {
  const std::string* text = r.At(j, f).FindText("type", false);
  if (!text) return;
  for (const auto& m : EnumMemberList<TypeEnemy>())
    if (m.name == *text) {
      out = m.value;
      return;
    }
  r.Problem(JsonFields::Join(f, "type"), "expected NORMAL, NINJA, SHOOTER, SUIT_NORMAL, NORMAL_END or BIG");
}

// Each list here may be missing, which leaves its vector empty. An entry with a bad value may
// still be pushed before its loop ends, which does no harm because Parse drops the whole level
// when a problem was reported.
void ReadFight(JsonFields& r, LevelFile& L) {
  if (const json* list = r.List("enemies", LevelFile::kMaxItems, false)) {
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
      const json& j = (*list)[i];
      std::string f = JsonFields::Index("enemies", i);
      LevelRoadEnemy e;
      if (!r.At(j, f).Only({"type", "at", "x", "health", "speed", "wake"})) break;
      ReadEnemyType(r, j, f, e.type);
      r.At(j, f).Number("at", e.at, 0.0, 1000.0, true);
      r.At(j, f).Number("x", e.x, -1.0, 1.0, true);
      r.At(j, f).Whole("health", e.health, 1, 100000, true);
      r.At(j, f).Number("speed", e.speed, 0.0, 2.0, false);
      // This tests the range alone, -1 for no zone or 0 to 63. The wakes list is read after this
      // one, so whether the index points at an existing zone cannot be told yet.
      r.At(j, f).Whole("wake", e.wake, -1, static_cast<int64_t>(LevelFile::kMaxItems) - 1, false);
      L.enemies.push_back(e);
    }
  }
  if (const json* list = r.List("wakes", LevelFile::kMaxItems, false)) {
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
      std::string f = JsonFields::Index("wakes", i);
      LevelWake w;
      if (!r.At((*list)[i], f).Only({"at"})) break;
      r.At((*list)[i], f).Number("at", w.at, 0.0, 1000.0, true);
      L.wakes.push_back(w);
    }
  }
  if (const json* list = r.List("traps", LevelFile::kMaxItems, false)) {
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
      const json& j = (*list)[i];
      std::string f = JsonFields::Index("traps", i);
      LevelTrap t;
      if (!r.At(j, f).Only({"kind", "at", "x", "width", "hits", "blast"})) break;
      if (const std::string* kind = r.At(j, f).FindText("kind", true)) {
        auto k = ParseTrapKind(*kind);
        if (!k) {
          r.Problem(JsonFields::Join(f, "kind"), "expected barrier, lock, podium, pusher or barrel");
          break;
        }
        t.kind = *k;
      }
      // The default depends on the kind, so it has to be set after "kind" is read and before
      // "hits" may replace it. A lock with no "hits" takes 2, a podium 4.
      t.hits = t.kind == TrapKind::Lock ? 2 : 4;
      r.At(j, f).Number("at", t.at, 0.0, 1000.0, true);
      r.At(j, f).Number("x", t.x, -1.0, 1.0, true);
      r.At(j, f).Number("width", t.width, 0.05, 0.6, false);
      // LevelTrap::Hits ignores the stored number for a barrier, so a value in the file would have
      // no effect; refusing it tells the level's author so.
      if (t.kind == TrapKind::Barrier && j.contains("hits")) r.Problem(JsonFields::Join(f, "hits"), "a barrier always takes 4 hits");
      r.At(j, f).Whole("hits", t.hits, 1, 1000, false);
      r.At(j, f).Number("blast", t.blast, 0.05, 1.0, false);
      L.traps.push_back(t);
    }
  }
  if (const json* list = r.List("enemyWalls", LevelFile::kMaxItems, false)) {
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
      const json& j = (*list)[i];
      std::string f = JsonFields::Index("enemyWalls", i);
      LevelEnemyWall w;
      if (!r.At(j, f).Only({"tag", "at", "x", "width"})) break;
      if (const std::string* tag = r.At(j, f).FindText("tag", true)) {
        // The tag is kept as text rather than turned into an enum, so these three spellings, case
        // included, are the whole set a level can use.
        if (*tag != "WallZombie" && *tag != "WallZombieFx" && *tag != "WallStopZombie") {
          r.Problem(JsonFields::Join(f, "tag"), "expected WallZombie, WallZombieFx or WallStopZombie");
          break;
        }
        w.tag = *tag;
      }
      r.At(j, f).Number("at", w.at, 0.0, 1000.0, true);
      r.At(j, f).Number("x", w.x, -1.0, 1.0, true);
      r.At(j, f).Number("width", w.width, 0.02, 1.0, true);
      L.enemyWalls.push_back(w);
    }
  }
  if (const json* list = r.List("pets", LevelFile::kMaxItems, false)) {
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
      const json& j = (*list)[i];
      std::string f = JsonFields::Index("pets", i);
      LevelRoadPet p;
      if (!r.At(j, f).Only({"at", "x", "id"})) break;
      r.At(j, f).Number("at", p.at, 0.0, 1000.0, true);
      r.At(j, f).Number("x", p.x, -1.0, 1.0, true);
      // Ids run from 0 to 5, one below kPetKinds; a new pet kind needs that constant raised before
      // a level can name it.
      r.At(j, f).Whole("id", p.id, 0, LevelFile::kPetKinds - 1, true);
      L.pets.push_back(p);
    }
  }
  if (const json* list = r.List("keys", LevelFile::kMaxItems, false)) {
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
      const json& j = (*list)[i];
      std::string f = JsonFields::Index("keys", i);
      LevelKey k;
      if (!r.At(j, f).Only({"at", "x"})) break;
      r.At(j, f).Number("at", k.at, 0.0, 1000.0, true);
      r.At(j, f).Number("x", k.x, -1.0, 1.0, true);
      L.keys.push_back(k);
    }
  }
}

void ReadDocument(JsonFields& r, const json& doc, LevelFile& L) {
  // A new top-level field must be added to this list as well as read below, otherwise files that
  // use it are refused. The same holds for the nested lists of names further down.
  if (!r.Only({"version", "name",   "kind",  "index",   "seed",    "difficulty", "roadHalfWidth", "path",       "turns", "rows",
               "walls",   "people", "arena", "scenery", "enemies", "wakes",      "traps",         "enemyWalls", "pets",  "keys"}))
    return;
  int32_t version = 0;
  // Lower and upper bound are both kVersion, so only that exact version passes. The number is not
  // stored, since it is the same for every level that gets through.
  r.Whole("version", version, LevelFile::kVersion, LevelFile::kVersion, true);
  if (const std::string* name = r.FindText("name", true)) {
    if (name->empty() || name->size() > 64) r.Problem("name", "expected 1 to 64 characters");
    L.name = *name;
  }
  if (const std::string* kind = r.FindText("kind", true)) {
    if (*kind == "tutorial")
      L.kind = LevelType::Tutorial;
    else if (*kind == "bonus")
      L.kind = LevelType::Bonus;
    else if (*kind == "normal")
      L.kind = LevelType::NormalLevel;
    else
      r.Problem("kind", "expected tutorial, bonus or normal");
  }
  r.Whole("index", L.index, 1, 1000, true);
  r.Unsigned("seed", L.seed, true);
  r.Number("difficulty", L.difficulty, 0.0, 1.0, true);
  r.Number("roadHalfWidth", L.roadHalfWidth, 0.1, 1.0, false);

  // The path is looked up by hand because it is an object rather than a plain value, and it must
  // be present. Skipping it after an earlier problem avoids work on a level that is already
  // refused.
  if (r.ok()) {
    auto it = doc.find("path");
    if (it == doc.end()) {
      r.Problem("path", "missing");
    } else if (r.At(*it, "path").Only({"waypoints"})) {
      if (const json* wps = r.At(*it, "path").List("waypoints", LevelFile::kMaxWaypoints, true)) {
        for (size_t i = 0; i < wps->size() && r.ok(); ++i) {
          float v[3] = {0, 0, 0};
          // A waypoint is added only when all three of its numbers were read, so a bad one does
          // not leave a half-filled point in the road.
          if (r.Numbers((*wps)[i], JsonFields::Index("path.waypoints", i), 3, v, 200.0)) L.waypoints.push_back({v[0], v[1], v[2]});
        }
      }
    }
  }
  if (const json* turns = r.List("turns", LevelFile::kMaxItems, false)) {
    for (size_t i = 0; i < turns->size() && r.ok(); ++i) {
      std::string f = JsonFields::Index("turns", i);
      LevelTurn t;
      if (!r.At((*turns)[i], f).Only({"rotateAt", "doneAt"})) break;
      r.At((*turns)[i], f).Number("rotateAt", t.rotateAt, 0.0, 1000.0, true);
      r.At((*turns)[i], f).Number("doneAt", t.doneAt, 0.0, 1000.0, true);
      L.turns.push_back(t);
    }
  }
  if (const json* rows = r.List("rows", LevelFile::kMaxItems, false)) {
    for (size_t i = 0; i < rows->size() && r.ok(); ++i) {
      const json& j = (*rows)[i];
      std::string f = JsonFields::Index("rows", i);
      LevelGateRow row;
      if (!r.At(j, f).Only({"at", "single", "pair", "rearmAt"})) break;
      r.At(j, f).Number("at", row.at, 0.0, 1000.0, true);
      bool hasSingle = j.contains("single"), hasPair = j.contains("pair");
      // Equal flags mean that both were given or neither was, and one comparison catches the two
      // cases. After it, hasSingle alone decides which branch is right.
      if (hasSingle == hasPair) {
        r.Problem(f, "expected exactly one of single or pair");
        break;
      }
      if (hasSingle) {
        if (j.contains("rearmAt")) r.Problem(JsonFields::Join(f, "rearmAt"), "only pairs have a re-arm zone");
        // The gate is added first and then filled in place through the reference from back(). That
        // reference stays valid because the vector does not grow until ReadGate has returned.
        row.gates.emplace_back();
        ReadGate(r, j["single"], JsonFields::Join(f, "single"), row.gates.back(), true);
      } else {
        row.pair = true;
        const json& p = j["pair"];
        // Shape and size are tested before p[g] is used below, as indexing a const JSON value that
        // is no array throws and going past an array's end is undefined.
        if (!p.is_array() || p.size() != 2) {
          r.Problem(JsonFields::Join(f, "pair"), "expected an array of 2 gates");
          break;
        }
        for (size_t g = 0; g < 2 && r.ok(); ++g) {
          row.gates.emplace_back();
          // The index is joined to the row's name, so a bad sign in the second gate of the third
          // row is reported under rows[2].pair[1].sign.
          ReadGate(r, p[g], JsonFields::Index(JsonFields::Join(f, "pair"), g), row.gates.back(), false);
        }
        // Required for a pair, unlike the single gate above, because the pair latch needs a zone
        // that clears it.
        r.At(j, f).Number("rearmAt", row.rearmAt, 0.0, 1000.0, true);
      }
      L.rows.push_back(std::move(row));
    }
  }
  if (const json* walls = r.List("walls", LevelFile::kMaxItems, false)) {
    for (size_t i = 0; i < walls->size() && r.ok(); ++i) {
      std::string f = JsonFields::Index("walls", i);
      LevelWall w;
      if (!r.At((*walls)[i], f).Only({"at", "x", "width"})) break;
      r.At((*walls)[i], f).Number("at", w.at, 0.0, 1000.0, true);
      r.At((*walls)[i], f).Number("x", w.x, -1.0, 1.0, true);
      r.At((*walls)[i], f).Number("width", w.width, 0.02, 0.5, true);
      L.walls.push_back(w);
    }
  }
  if (const json* people = r.List("people", LevelFile::kMaxItems, false)) {
    for (size_t i = 0; i < people->size() && r.ok(); ++i) {
      const json& j = (*people)[i];
      std::string f = JsonFields::Index("people", i);
      LevelPeople p;
      if (!r.At(j, f).Only({"at", "x", "count", "offsets"})) break;
      r.At(j, f).Number("at", p.at, 0.0, 1000.0, true);
      r.At(j, f).Number("x", p.x, -1.0, 1.0, true);
      bool hasCount = j.contains("count"), hasOffsets = j.contains("offsets");
      // The same test as for gate rows: exactly one of the two must be given. This is why count
      // and offsets can both be read as optional below, where the absent one simply keeps its
      // default.
      if (hasCount == hasOffsets) {
        r.Problem(f, "expected exactly one of count or offsets");
        break;
      }
      r.At(j, f).Whole("count", p.count, 1, LevelFile::kMaxPeoplePerGroup, false);
      if (const json* offs = r.At(j, f).List("offsets", LevelFile::kMaxPeoplePerGroup, false)) {
        // An empty list has to be refused, because LevelPeople takes empty offsets to mean "use
        // count". With count left at its default of 1, the group would quietly become a single
        // bystander.
        if (offs->empty()) r.Problem(JsonFields::Join(f, "offsets"), "expected at least one entry");
        for (size_t k = 0; k < offs->size() && r.ok(); ++k) {
          float v[2];
          if (r.Numbers((*offs)[k], JsonFields::Index(JsonFields::Join(f, "offsets"), k), 2, v, 0.5)) p.offsets.push_back({v[0], v[1]});
        }
      }
      L.people.push_back(std::move(p));
    }
  }
  // The arena is required, and so are its `at` and `layout`. Its boss flag, enemies, zones and
  // gather point may be left out and then keep the defaults from LevelArena.
  if (r.ok()) {
    auto it = doc.find("arena");
    if (it == doc.end()) {
      r.Problem("arena", "missing");
    } else if (r.At(*it, "arena").Only({"at", "layout", "boss", "enemies", "endgame", "monsterMove", "monsterFind", "gather"})) {
      LevelArena& a = L.arena;
      r.At(*it, "arena").Number("at", a.at, 0.0, 1000.0, true);
      r.At(*it, "arena").Whole("layout", a.layout, 0, 2, true);
      r.At(*it, "arena").Flag("boss", a.boss);
      if (const json* enemies = r.At(*it, "arena").List("enemies", LevelFile::kMaxItems, false)) {
        for (size_t i = 0; i < enemies->size() && r.ok(); ++i) {
          std::string f = JsonFields::Index("arena.enemies", i);
          LevelEnemySlot e;
          const json& j = (*enemies)[i];
          if (!r.At(j, f).Only({"x", "z", "health", "type", "aims"})) break;
          r.At(j, f).Number("x", e.x, -2.0, 2.0, true);
          r.At(j, f).Number("z", e.z, 0.0, 5.0, true);
          r.At(j, f).Whole("health", e.health, 1, 100000, true);
          ReadEnemyType(r, j, f, e.type);
          // Up to 8 aim points, each a (sideways, up, along) triple. The limit of 1.0 is far wider
          // than the boss's body, whose half width is 0.06, so passing here does not mean that a
          // point lies inside it.
          if (const json* aims = r.At(j, f).List("aims", 8, false)) {
            for (size_t k = 0; k < aims->size() && r.ok(); ++k) {
              float v[3];
              if (r.Numbers((*aims)[k], JsonFields::Index(JsonFields::Join(f, "aims"), k), 3, v, 1.0)) e.aims.push_back({v[0], v[1], v[2]});
            }
          }
          a.enemies.push_back(e);
        }
      }
      ReadZone(r, *it, "arena", "endgame", a.endgame);
      ReadZone(r, *it, "arena", "monsterMove", a.monsterMove);
      ReadZone(r, *it, "arena", "monsterFind", a.monsterFind);
      // Tested with contains first because operator[] on a const JSON object needs the key to
      // exist. Both numbers must be read before the default gather point is replaced.
      if (r.ok() && it->contains("gather")) {
        float v[2];
        if (r.Numbers((*it)["gather"], "arena.gather", 2, v, 5.0)) a.gather = {v[0], v[1]};
      }
    }
  }
  if (const json* scenery = r.List("scenery", LevelFile::kMaxScenery, false)) {
    for (size_t i = 0; i < scenery->size() && r.ok(); ++i) {
      std::string f = JsonFields::Index("scenery", i);
      LevelScenery s;
      if (!r.At((*scenery)[i], f).Only({"at", "x", "kind", "scale"})) break;
      r.At((*scenery)[i], f).Number("at", s.at, 0.0, 1000.0, true);
      r.At((*scenery)[i], f).Number("x", s.x, -3.0, 3.0, true);
      // Kinds run from 0 to 7, one below kSceneryKinds.
      r.At((*scenery)[i], f).Whole("kind", s.kind, 0, LevelFile::kSceneryKinds - 1, true);
      r.At((*scenery)[i], f).Number("scale", s.scale, 0.2, 5.0, false);
      L.scenery.push_back(s);
    }
  }
  // Read last, so when a file has several problems, one in the sections above is reported ahead of
  // one in the fight lists.
  ReadFight(r, L);
}

}  // namespace

// Returns the first problem, or an empty string on success. On failure `out` may be partly filled,
// so the caller must throw it away, as Parse does. `out` should also start as a fresh LevelFile:
// entries are appended to its lists, and absent fields keep whatever it already held.
std::string LevelFileReader::Read(const json& doc, std::string_view file, LevelFile& out) {
  std::vector<std::string> errors;
  JsonFields r = JsonFields::Strict(doc, "", file, errors);
  ReadDocument(r, doc, out);
  return errors.empty() ? std::string() : errors.front();
}
