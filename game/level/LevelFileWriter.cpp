/*
 * Builds one ordered JSON document from a LevelFile and returns it as text, changing nothing in
 * the level. Header fields and road come first, then gate rows, walls, people, arena and scenery,
 * and last the road fight, pets and keys. The sections up to scenery are written even when empty,
 * the later ones only when they hold something. Within an entry, a field at its default or without
 * meaning for that kind is left out, so the reader has to supply the same default.
 */
#include "game/level/LevelFileWriter.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/vocab/EnumText.h"

namespace {

using ojson = nlohmann::ordered_json;

// Any value other than Tutorial and Bonus comes out as "normal".
const char* KindText(LevelType k) {
  switch (k) {
    case LevelType::Tutorial: return "tutorial";
    case LevelType::Bonus: return "bonus";
    default: return "normal";
  }
}

}  // namespace

std::string LevelFileWriter::ToJson(const LevelFile& L) {
  // Rounding happens in double so that the text stays short: 0.35f widens to 0.34999999...,
  // becomes 3500 after scaling and rounding, and prints as 0.35.
  auto num = [](float v) { return std::round(static_cast<double>(v) * 10000.0) / 10000.0; };
  // The ordered type keeps insertion order, so the order of these statements is the order of
  // fields in the file.
  ojson doc;
  doc["version"] = LevelFile::kVersion;
  doc["name"] = L.name;
  doc["kind"] = KindText(L.kind);
  doc["index"] = L.index;
  // Kept an integer and not passed through num, since a double cannot hold every whole number
  // above 2^53.
  doc["seed"] = L.seed;
  doc["difficulty"] = num(L.difficulty);
  doc["roadHalfWidth"] = num(L.roadHalfWidth);
  ojson wps = ojson::array();
  for (const auto& w : L.waypoints) wps.push_back({num(w.x), num(w.y), num(w.z)});
  doc["path"]["waypoints"] = wps;
  // Assigned before the loop so that a road without bends still gets an empty array, not a missing
  // field.
  doc["turns"] = ojson::array();
  for (const auto& t : L.turns) doc["turns"].push_back({{"rotateAt", num(t.rotateAt)}, {"doneAt", num(t.doneAt)}});
  // Sliding and easing are written for single gates only; on a pair's gates they are dropped.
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
  for (const auto& row : L.rows) {
    ojson j;
    j["at"] = num(row.at);
    if (row.pair) {
      j["pair"] = ojson::array();
      for (const auto& g : row.gates) j["pair"].push_back(gateJson(g, false));
      j["rearmAt"] = num(row.rearmAt);
    } else if (!row.gates.empty()) {
      // Only the first gate of a single row is written, and a row with no gates keeps just its
      // distance.
      j["single"] = gateJson(row.gates[0], true);
    }
    doc["rows"].push_back(j);
  }
  doc["walls"] = ojson::array();
  for (const auto& w : L.walls) doc["walls"].push_back({{"at", num(w.at)}, {"x", num(w.x)}, {"width", num(w.width)}});
  doc["people"] = ojson::array();
  for (const auto& p : L.people) {
    ojson j;
    j["at"] = num(p.at);
    j["x"] = num(p.x);
    // Offsets take the place of the count: when there are any, count is not written.
    if (p.offsets.empty()) {
      j["count"] = p.count;
    } else {
      j["offsets"] = ojson::array();
      for (const auto& o : p.offsets) j["offsets"].push_back({num(o.x), num(o.y)});
    }
    doc["people"].push_back(j);
  }
  ojson a;
  a["at"] = num(L.arena.at);
  a["layout"] = L.arena.layout;
  a["boss"] = L.arena.boss;
  a["enemies"] = ojson::array();
  for (const auto& e : L.arena.enemies) {
    ojson j{{"x", num(e.x)}, {"z", num(e.z)}, {"health", e.health}};
    if (e.type != TypeEnemy::NORMAL_END) j["type"] = EnumName(e.type);
    if (!e.aims.empty()) {
      j["aims"] = ojson::array();
      for (const auto& p : e.aims) j["aims"].push_back({num(p.x), num(p.y), num(p.z)});
    }
    a["enemies"].push_back(j);
  }
  auto zone = [&](const LevelZone& z) { return ojson{{"z", num(z.z)}, {"width", num(z.width)}, {"depth", num(z.depth)}}; };
  a["endgame"] = zone(L.arena.endgame);
  a["monsterMove"] = zone(L.arena.monsterMove);
  a["monsterFind"] = zone(L.arena.monsterFind);
  a["gather"] = {num(L.arena.gather.x), num(L.arena.gather.y)};
  doc["arena"] = a;
  doc["scenery"] = ojson::array();
  for (const auto& s : L.scenery) {
    ojson j{{"at", num(s.at)}, {"x", num(s.x)}, {"kind", s.kind}};
    if (s.scale != 1.0f) j["scale"] = num(s.scale);
    doc["scenery"].push_back(j);
  }
  // The fight on the road: written only when there is one, so older files read back alike.
  if (!L.enemies.empty()) {
    doc["enemies"] = ojson::array();
    for (const auto& e : L.enemies) {
      ojson j{{"type", EnumName(e.type)}, {"at", num(e.at)}, {"x", num(e.x)}, {"health", e.health}};
      // Skipped at exactly 0.2f, so a reader must assume that speed when the field is absent.
      if (e.speed != 0.2f) j["speed"] = num(e.speed);
      // A wake is an index into the wakes array, and a negative one means none; the wakes below
      // must therefore keep their order.
      if (e.wake >= 0) j["wake"] = e.wake;
      doc["enemies"].push_back(j);
    }
  }
  if (!L.wakes.empty()) {
    doc["wakes"] = ojson::array();
    for (const auto& w : L.wakes) doc["wakes"].push_back({{"at", num(w.at)}});
  }
  if (!L.traps.empty()) {
    doc["traps"] = ojson::array();
    for (const auto& t : L.traps) {
      ojson j{{"kind", TrapKindText(t.kind)}, {"at", num(t.at)}, {"x", num(t.x)}};
      // A barrel has a blast and no width, a lock or podium has width and hits, and the other
      // kinds have width alone.
      if (t.kind != TrapKind::Barrel) j["width"] = num(t.width);
      if (t.kind == TrapKind::Lock || t.kind == TrapKind::Podium) j["hits"] = t.hits;
      if (t.kind == TrapKind::Barrel) j["blast"] = num(t.blast);
      doc["traps"].push_back(j);
    }
  }
  if (!L.enemyWalls.empty()) {
    doc["enemyWalls"] = ojson::array();
    for (const auto& w : L.enemyWalls) doc["enemyWalls"].push_back({{"tag", w.tag}, {"at", num(w.at)}, {"x", num(w.x)}, {"width", num(w.width)}});
  }
  if (!L.pets.empty()) {
    doc["pets"] = ojson::array();
    for (const auto& p : L.pets) doc["pets"].push_back({{"at", num(p.at)}, {"x", num(p.x)}, {"id", p.id}});
  }
  if (!L.keys.empty()) {
    doc["keys"] = ojson::array();
    for (const auto& k : L.keys) doc["keys"].push_back({{"at", num(k.at)}, {"x", num(k.x)}});
  }
  // Indents by one space per level. dump throws if a string, such as the name or a wall tag, is
  // not valid UTF-8, and it writes a NaN or infinite number as null.
  return doc.dump(1) + "\n";
}
