// The level file: a sound file reads back to the same level; every kind of damage is refused
// with the file and the field named, without an exception.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/level/LevelFile.h"
#include "game/level/LevelGenerator.h"

namespace {

using json = nlohmann::json;

// A small sound level: a bend to +x, a single gate, two pairs, a wall, bystanders.
json BaseLevel() {
  // The table of refusals edits this level by index, so the order of its entries, and which row is
  // single and which a pair, must hold. The distances along the road depend on each other: the
  // first leg is 5.5 long and the slanting one about 0.71, so the bend spans 5.5 to 6.21 and the
  // turn from 5.1 to 6.4 encloses it. The last leg of 7.5 ends the road near 13.71, beyond the
  // arena at 11.0. A changed value here can make a damaged copy sound again, or let it break a
  // different rule from the one expected.
  return json::parse(R"({
    "version": 1, "name": "test_level", "kind": "normal", "index": 3, "seed": 42, "difficulty": 0.3,
    "path": {"waypoints": [[0, 0, 0], [0, 0, 5.5], [0.5, 0, 6], [8, 0, 6]]},
    "turns": [{"rotateAt": 5.1, "doneAt": 6.4}],
    "rows": [
      {"at": 2.0, "single": {"kind": "FIRE_RATE", "sign": "×", "number": 2, "x": 0.05, "slideSpeed": -0.1}},
      {"at": 3.8, "pair": [{"kind": "MONSTER", "sign": "+", "number": 5, "x": -0.11},
                           {"kind": "MONSTER", "sign": "-", "number": 3, "x": 0.11}], "rearmAt": 4.3},
      {"at": 8.0, "pair": [{"kind": "SECONDS", "sign": "+", "number": 7200, "x": -0.12},
                           {"kind": "HOURS", "sign": "÷", "number": 2, "x": 0.12}], "rearmAt": 8.5}
    ],
    "walls": [{"at": 2.9, "x": 0.15, "width": 0.08}],
    "people": [{"at": 7.2, "x": 0.0, "count": 3}, {"at": 9.0, "x": 0.1, "offsets": [[0, 0], [0.05, 0.02]]}],
    "arena": {"at": 11.0, "layout": 1, "boss": false, "enemies": [{"x": 0, "z": 1.1, "health": 30}]},
    "scenery": [{"at": 1.0, "x": 0.6, "kind": 2, "scale": 1.2}],
    "enemies": [{"type": "NORMAL", "at": 4.6, "x": 0.1, "health": 30, "wake": 0},
                {"type": "SHOOTER", "at": 4.7, "x": -0.1, "health": 40}],
    "wakes": [{"at": 4.4}],
    "traps": [{"kind": "barrel", "at": 4.5, "x": 0.0, "blast": 0.15},
              {"kind": "lock", "at": 7.0, "x": 0.05, "width": 0.2, "hits": 3}],
    "enemyWalls": [{"tag": "WallZombie", "at": 4.55, "x": 0.15, "width": 0.2},
                   {"tag": "WallStopZombie", "at": 4.5, "x": -0.12, "width": 0.25}],
    "pets": [{"at": 9.5, "x": 0.0, "id": 2}],
    "keys": [{"at": 9.3, "x": -0.1}]
  })");
}

// Goes through text, so LevelFile::Parse meets a damaged copy as the characters of a file. The
// name given here is the prefix the refusal test looks for in its messages, so the two change
// together. dump() throws on strings that are not UTF-8, which is why malformed bytes are tested
// on Parse directly.
std::optional<LevelFile> ParseJson(const json& doc, std::string* error) { return LevelFile::Parse(doc.dump(), "test.json", error); }

TEST(LevelFile, SoundFileReadsAndWritesBackTheSameLevel) {
  std::string error;
  auto L = ParseJson(BaseLevel(), &error);
  // Ends the test on a refusal, since the lines below dereference L; the message then tells which
  // field was refused.
  ASSERT_TRUE(L) << error;
  EXPECT_EQ(L->waypoints.size(), 4u);
  // The size is asserted, not just expected, because indexing past the end of a vector is
  // undefined and would hide the real failure.
  ASSERT_EQ(L->rows.size(), 3u);
  // A lone gate is kept in gates[0] too, so the flag is what tells it from one half of a pair.
  EXPECT_FALSE(L->rows[0].pair);
  EXPECT_EQ(L->rows[0].gates[0].kind, TypeDoor::FIRE_RATE);
  EXPECT_EQ(L->rows[0].gates[0].sign, GateRule::kTimes);
  EXPECT_FLOAT_EQ(L->rows[0].gates[0].slideSpeed, -0.1f);
  EXPECT_TRUE(L->rows[1].pair);
  EXPECT_EQ(L->rows[1].gates[1].sign, GateRule::kMinus);
  EXPECT_EQ(L->rows[2].gates[1].sign, GateRule::kDivide);
  // The second group has offsets and no count in the file, so its size comes from the list: two
  // offsets make two people.
  EXPECT_EQ(L->people[1].Count(), 2);
  EXPECT_EQ(L->arena.layout, 1);
  EXPECT_EQ(L->arena.enemies[0].type, TypeEnemy::NORMAL_END);  // the default in the arena
  ASSERT_EQ(L->enemies.size(), 2u);
  EXPECT_EQ(L->enemies[1].type, TypeEnemy::SHOOTER);
  EXPECT_EQ(L->enemies[0].wake, 0);
  // An enemy without a wake reads as -1, because 0 is a real index: it names the first entry of
  // wakes, which the enemy before this one uses.
  EXPECT_EQ(L->enemies[1].wake, -1);
  ASSERT_EQ(L->traps.size(), 2u);
  EXPECT_EQ(L->traps[1].kind, TrapKind::Lock);
  // The lock keeps the number of hits its file gives. The same entry turned into a barrier is
  // refused in the table below, as a barrier takes 4 hits whatever the file says.
  EXPECT_EQ(L->traps[1].Hits(), 3);
  EXPECT_EQ(L->pets[0].id, 2);
  ASSERT_EQ(L->enemyWalls.size(), 2u);
  EXPECT_EQ(L->enemyWalls[1].tag, "WallStopZombie");
  ASSERT_EQ(L->keys.size(), 1u);
  // 9.3 has no exact binary form, so the comparison allows the few last-place steps that reading a
  // decimal into a float can cost.
  EXPECT_FLOAT_EQ(L->keys[0].at, 9.3f);
  EXPECT_FLOAT_EQ(L->keys[0].x, -0.1f);

  // Reads the level's own output back and compares the two texts, so ToJson must write only what
  // Parse accepts and must give the same text for the same level. The field checks above tie the
  // first reading to the source document; this step ties writing to reading.
  auto again = LevelFile::Parse(L->ToJson(), "again.json", &error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->ToJson(), L->ToJson());
}

// One kind of damage and the complaint it must cause. The name becomes the end of the test's name,
// so gtest needs it unique and made of letters, digits or underscores.
struct Broken {
  const char* name;
  // Edits the document in place. Each case starts from a fresh BaseLevel(), so no damage carries
  // over to the next.
  std::function<void(json&)> damage;
  const char* field;  // expected in the message after the file name
};

class LevelFileRefuses : public ::testing::TestWithParam<Broken> {};

TEST_P(LevelFileRefuses, NamingFileAndField) {
  json doc = BaseLevel();
  GetParam().damage(doc);
  std::string error;
  auto L = ParseJson(doc, &error);
  // Expected rather than asserted, so the message is still checked when a damaged level is wrongly
  // accepted.
  EXPECT_FALSE(L);
  // rfind with position 0 can match only at the very start, so this is a prefix test: the file's
  // name must come first.
  EXPECT_EQ(error.rfind("test.json: ", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
}

// Each row should break a single rule, so some make a second edit to keep the rest sound:
// RowInTurn moves row 2 to 5.5, between 5.1 and 6.4, and takes its rearmAt along to 6.0 so that it
// still comes after. The path expected is where the fault shows, which need not be the element
// edited: RoadTurnsBack changes waypoint 3, but the corner is at waypoint 2. TooManyRows uses 65
// copies of a wall, which is no row, so the count must be refused whatever the entries hold.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelFileRefuses,
    ::testing::Values(
        Broken{"NoVersion", [](json& d) { d.erase("version"); }, "version: missing"},
        Broken{"LaterVersion", [](json& d) { d["version"] = 2; }, "version: 2 is outside"},
        Broken{"UnknownField", [](json& d) { d["colour"] = "red"; }, "colour: unknown field"},
        Broken{"KindUnknown", [](json& d) { d["kind"] = "hard"; }, "kind: expected tutorial"},
        Broken{"SeedNegative", [](json& d) { d["seed"] = -1; }, "seed: expected a whole number"},
        Broken{"DifficultyText", [](json& d) { d["difficulty"] = "0.3"; }, "difficulty: expected a number"},
        Broken{"RowsNotArray", [](json& d) { d["rows"] = json::object(); }, "rows: expected an array"},
        Broken{"TooManyRows", [](json& d) { d["rows"] = json::array(); for (int i = 0; i < 65; ++i) d["rows"].push_back(d["walls"][0]); }, "rows: more than 64"},
        Broken{"OneWaypoint", [](json& d) { d["path"]["waypoints"] = json::array({json::array({0, 0, 0})}); }, "path.waypoints: expected at least 2"},
        Broken{"WaypointText", [](json& d) { d["path"]["waypoints"][1][0] = "far"; }, "path.waypoints[1][0]: expected a number"},
        Broken{"WaypointFar", [](json& d) { d["path"]["waypoints"][3][0] = 1e9; }, "path.waypoints[3][0]"},
        Broken{"WaypointPair", [](json& d) { d["path"]["waypoints"][2] = json::array({1, 2}); }, "path.waypoints[2]: expected an array of 3"},
        Broken{"RoadTurnsBack", [](json& d) { d["path"]["waypoints"][3] = json::array({0.5, 0, 0}); }, "path.waypoints[2]: the road turns back"},
        Broken{"BendWithoutTurn", [](json& d) { d["turns"] = json::array(); }, "has no turn around it"},
        Broken{"TurnBackwards", [](json& d) { d["turns"][0]["doneAt"] = 5.0; }, "turns[0].doneAt: must come after"},
        Broken{"BadSign", [](json& d) { d["rows"][0]["single"]["sign"] = "*"; }, "rows[0].single.sign: expected one of"},
        Broken{"BadKind", [](json& d) { d["rows"][1]["pair"][0]["kind"] = "LIVES"; }, "rows[1].pair[0].kind"},
        Broken{"KindByNumber", [](json& d) { d["rows"][1]["pair"][0]["kind"] = "3"; }, "rows[1].pair[0].kind"},
        Broken{"SingleAndPair", [](json& d) { d["rows"][0]["pair"] = d["rows"][1]["pair"]; }, "rows[0]: expected exactly one"},
        Broken{"PairOfThree", [](json& d) { d["rows"][1]["pair"].push_back(d["rows"][1]["pair"][0]); }, "rows[1].pair: expected an array of 2"},
        Broken{"PairSlides", [](json& d) { d["rows"][1]["pair"][0]["slideSpeed"] = 0.1; }, "rows[1].pair[0].slideSpeed: unknown field"},
        Broken{"PairOverlaps", [](json& d) { d["rows"][1]["pair"][1]["x"] = -0.05; }, "rows[1].pair[1].x: the two gates overlap"},
        Broken{"FireRatePair", [](json& d) { d["rows"][1]["pair"][0]["kind"] = "FIRE_RATE"; }, "rows[1].pair[0].kind: a fire-rate gate works only alone"},
        Broken{"DivideByZero", [](json& d) { d["rows"][2]["pair"][1]["number"] = 0; }, "rows[2].pair[1].number"},
        Broken{"NumberFraction", [](json& d) { d["rows"][1]["pair"][0]["number"] = 2.5; }, "rows[1].pair[0].number: expected a whole number"},
        Broken{"GateOffRoad", [](json& d) { d["rows"][1]["pair"][1]["x"] = 0.22; }, "rows[1].pair[1].x"},
        Broken{"SlidingGateOffRoad", [](json& d) { d["rows"][0]["single"]["x"] = 0.12; }, "rows[0].single.x"},
        Broken{"RowsTooClose", [](json& d) { d["rows"][1]["at"] = 2.5; }, "rows[1].at"},
        Broken{"RowInTurn", [](json& d) { d["rows"][2]["at"] = 5.5; d["rows"][2]["rearmAt"] = 6.0; }, "rows[2].at: inside the turn"},
        Broken{"RearmBeforePair", [](json& d) { d["rows"][1]["rearmAt"] = 3.5; }, "rows[1].rearmAt: must come after"},
        Broken{"RearmOnSingle", [](json& d) { d["rows"][0]["rearmAt"] = 2.5; }, "rows[0].rearmAt"},
        Broken{"WallBlocksRoad", [](json& d) { d["walls"][0]["x"] = 0.0; d["walls"][0]["width"] = 0.45; }, "walls[0].width: leaves no way past"},
        Broken{"WallOffRoad", [](json& d) { d["walls"][0]["x"] = 0.24; }, "walls[0].x"},
        Broken{"WallOnGate", [](json& d) { d["walls"][0]["at"] = 3.7; }, "walls[0].at: too close to a gate row"},
        Broken{"PeopleNone", [](json& d) { d["people"][0]["count"] = 0; }, "people[0].count"},
        Broken{"PeopleTwoWays", [](json& d) { d["people"][1]["count"] = 2; }, "people[1]: expected exactly one"},
        Broken{"PeopleOffRoad", [](json& d) { d["people"][1]["offsets"][1][0] = 0.2; }, "people[1].offsets[1]: off the road"},
        Broken{"NoArena", [](json& d) { d.erase("arena"); }, "arena: missing"},
        Broken{"ArenaFacesAway", [](json& d) { d["arena"]["layout"] = 0; }, "arena.layout"},
        Broken{"ArenaPastEnd", [](json& d) { d["arena"]["at"] = 13.9; }, "arena.at"},
        Broken{"RowPastArena", [](json& d) { d["arena"]["at"] = 8.1; }, "rows[2].at"},
        Broken{"EnemyHealth", [](json& d) { d["arena"]["enemies"][0]["health"] = 0; }, "arena.enemies[0].health"},
        Broken{"SceneryOnRoad", [](json& d) { d["scenery"][0]["x"] = 0.1; }, "scenery[0].x: 0.100 stands on the road"},
        Broken{"SceneryKind", [](json& d) { d["scenery"][0]["kind"] = 99; }, "scenery[0].kind"},
        Broken{"EnemyType", [](json& d) { d["enemies"][0]["type"] = "DRAGON"; }, "enemies[0].type: expected NORMAL"},
        Broken{"ArenaEnemyOnRoad", [](json& d) { d["enemies"][0]["type"] = "NORMAL_END"; }, "enemies[0].type: NORMAL_END fights only in the arena"},
        Broken{"WakeMissing", [](json& d) { d["enemies"][1]["wake"] = 3; }, "enemies[1].wake: 3 names no entry"},
        Broken{"EnemyOffRoad", [](json& d) { d["enemies"][0]["x"] = 0.24; }, "enemies[0].x"},
        Broken{"TrapKind", [](json& d) { d["traps"][0]["kind"] = "mine"; }, "traps[0].kind: expected barrier"},
        Broken{"BarrierHits", [](json& d) { d["traps"][1]["kind"] = "barrier"; }, "traps[1].hits: a barrier always takes 4 hits"},
        Broken{"PusherBlocks", [](json& d) { d["traps"][1]["kind"] = "pusher"; d["traps"][1].erase("hits"); d["traps"][1]["x"] = 0.0; d["traps"][1]["width"] = 0.45; }, "traps[1].width: leaves no way past"},
        Broken{"TrapOnGate", [](json& d) { d["traps"][1]["at"] = 7.8; }, "traps[1].at: too close to a gate row"},
        Broken{"EnemyWallTag", [](json& d) { d["enemyWalls"][0]["tag"] = "TrapWall"; }, "enemyWalls[0].tag"},
        Broken{"PetId", [](json& d) { d["pets"][0]["id"] = 6; }, "pets[0].id"},
        Broken{"SecondsWorthNothing", [](json& d) { d["rows"][2]["pair"][0]["number"] = 1200; }, "rows[2].pair[0]: +1200 SECONDS is worth nothing"},
        Broken{"MinutesWorthNothing", [](json& d) { d["rows"][2]["pair"][0]["kind"] = "MINUTES"; d["rows"][2]["pair"][0]["number"] = 59; }, "rows[2].pair[0]: +59 MINUTES is worth nothing"},
        Broken{"TimesOne", [](json& d) { d["rows"][1]["pair"][0]["sign"] = "×"; d["rows"][1]["pair"][0]["number"] = 1; }, "rows[1].pair[0]: ×1 MONSTER is worth nothing"},
        Broken{"SingleWorthNothing", [](json& d) { d["rows"][0]["single"] = {{"kind", "HOURS"}, {"sign", "-"}, {"number", 0}, {"x", 0.05}}; }, "rows[0].single: -0 HOURS is worth nothing"},
        Broken{"KeyOffRoad", [](json& d) { d["keys"][0]["x"] = 0.24; }, "keys[0].x"},
        Broken{"KeyPastArena", [](json& d) { d["keys"][0]["at"] = 10.9; }, "keys[0].at"},
        Broken{"KeyUnknownField", [](json& d) { d["keys"][0]["count"] = 2; }, "keys[0].count: unknown field"},
        Broken{"ArenaEnemyOutsideZones", [](json& d) { d["arena"]["enemies"][0]["x"] = 0.45; }, "arena.enemies[0].x: 0.450 is outside the zones"},
        Broken{"BossWithoutBig", [](json& d) { d["arena"]["boss"] = true; }, "a boss level needs exactly one BIG enemy, not 0"},
        Broken{"BossWithoutAims", [](json& d) { d["arena"]["boss"] = true; d["arena"]["enemies"][0]["type"] = "BIG"; }, "the boss needs at least one aim point"},
        Broken{"AimOutsideBoss", [](json& d) {
          // The last three boss cases build on each other: the flag alone lacks a BIG enemy, flag
          // and BIG lack an aim point, and this one has all three, so only the place of the aim is
          // left to refuse.
          d["arena"]["boss"] = true;
          d["arena"]["enemies"][0]["type"] = "BIG";
          d["arena"]["enemies"][0]["aims"] = json::array({json::array({0.0, 0.5, 0.0})});
        }, "arena.enemies[0].aims[0]: outside the boss's body"}),
    [](const ::testing::TestParamInfo<Broken>& info) { return std::string(info.param.name); });

// These texts go straight to Parse, as most of them could not be held in a json document at all.
TEST(LevelFile, RefusesTextThatIsNoLevelAtAll) {
  // The forty nested brackets are well-formed JSON, so only the depth limit can refuse them. The
  // long name fills the size limit by itself and the 12 characters around it push the text over,
  // so the case follows kMaxFileBytes if that changes.
  struct Case {
    std::string text, expected;
  } cases[] = {
      {"", "not valid JSON"},
      {"{\"version\": 1,", "not valid JSON"},
      {"[1, 2, 3]", "expected an object"},
      {std::string(40, '[') + std::string(40, ']'), "nested deeper than 8"},
      {"{\"name\": \"" + std::string(LevelFile::kMaxFileBytes, 'a') + "\"}", "larger than"},
      {"\xff\xfe{}", "not valid JSON"},
  };
  // An exception escaping Parse would fail the test here, so the loop also holds the parser to
  // reporting through the error string.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(LevelFile::Parse(c.text, "odd.json", &error));
    EXPECT_EQ(error.rfind("odd.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

// The message carries the file's name without its folders, and it is compared whole, so a change
// of wording shows here.
TEST(LevelFile, LoadNamesAMissingFile) {
  std::string error;
  EXPECT_FALSE(LevelFile::Load("/nonexistent/dir/level_404.json", &error));
  EXPECT_EQ(error, "level_404.json: cannot be opened");
}

TEST(LevelFile, SignsReadAndWriteAsTheGatesShowThem) {
  // Takes each sign out to text and back. The multiplication and division signs are not ASCII, so
  // their text is longer than one byte and ParseSign cannot go by a single char.
  for (char16_t s : {GateRule::kPlus, GateRule::kMinus, GateRule::kTimes, GateRule::kDivide}) EXPECT_EQ(ParseSign(SignText(s)), s);
  // Look-alikes typed on a keyboard are refused: the letter x is not ×, and a slash is not ÷.
  EXPECT_FALSE(ParseSign("x"));
  EXPECT_FALSE(ParseSign("/"));
  // A valid sign at the start is not enough; the whole text must be one sign.
  EXPECT_FALSE(ParseSign("++"));
}

}  // namespace
