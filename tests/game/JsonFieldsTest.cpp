// The one reader of JSON fields: both of its policies, and the one form of its messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/JsonFields.h"

namespace hdtest {
namespace {

using nlohmann::json;

// Three bad fields in a row: a setting keeps each default and says each; a level file stops
// at the first and says nothing more.
TEST(JsonFields, KeepDefaultSaysEveryBadFieldAndFirstProblemOnlyTheFirst) {
  // The bad fields are a text, a fraction and a number in place of a flag. The good field is read
  // last, to show whether reading goes on after a problem.
  const json doc = json::parse(R"({"speed": "fast", "count": 2.5, "on": 1, "name": "ok"})");
  struct Case {
    const char* what;
    bool strict;
    std::vector<std::string> said;
    std::string name;  // read after the bad fields
  } cases[] = {
      {"a setting",
       false,
       {"f.json: s.speed: expected a number; kept the default", "f.json: s.count: expected a whole number; kept the default",
        "f.json: s.on: expected true or false; kept the default"},
       "ok"},
      {"a level file", true, {"f.json: s.speed: expected a number"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> errors;
    // The policy is fixed when the reader is made; the calls after it are the same for both.
    JsonFields f = c.strict ? JsonFields::Strict(doc, "s", "f.json", errors) : JsonFields(doc, "s", "f.json", errors);
    float speed = 1.0f;
    int count = 3;
    bool on = false;
    std::string name;
    f.Number("speed", speed, 0, 10);
    f.Whole("count", count, 0, 10);
    f.Flag("on", on);
    f.Text("name", name);
    EXPECT_EQ(errors, c.said);
    EXPECT_EQ(speed, 1.0f);
    EXPECT_EQ(count, 3);
    // The strict reader leaves this empty although the document holds a valid name, because reads
    // after the first problem no longer touch their targets.
    EXPECT_EQ(name, c.name);
    // Messages alone do not make a reader fail: the lenient one is still ok after three of them.
    EXPECT_EQ(f.ok(), !c.strict);
  }
}

TEST(JsonFields, RefusesOutOfRangeMissingUnknownAndUnnamedValuesByTheirField) {
  enum class Kind { A, B, C };
  struct Case {
    const char* text;
    std::string said;  // after "f.json: "
  } cases[] = {
      {R"({"n": 11})", "row[2].n: 11 is outside 0..10; row refused"},
      {R"({"w": -1})", "row[2].w: -1 is outside 0..5; row refused"},
      {R"({"k": "D"})", "row[2].k: expected A, B or C; row refused"},
      {R"({"list": [1, "x"]})", "row[2].list[1]: expected a whole number; row refused"},
      {R"({"odd": 1})", "row[2].odd: unknown field; row refused"},
      {R"({})", "row[2].need: missing; row refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const json doc = json::parse(c.text);
    std::vector<std::string> errors;
    // The last argument replaces the usual ending about the default in each message.
    JsonFields f(doc, "row[2]", "f.json", errors, "row refused");
    float n = 0;
    int w = 0, item = 0;
    Kind k = Kind::A;
    f.Number("n", n, 0, 10);
    f.Whole("w", w, 0, 5);
    f.Choice("k", k, {{"A", Kind::A}, {"B", Kind::B}, {"C", Kind::C}});
    // The indexed form reads one list element. Element 0 is valid, so the message must name
    // element 1. Documents without the list have to pass both calls silently, as an absent field
    // is no error in itself.
    f.Whole("list", 0, item, 0, 9);
    f.Whole("list", 1, item, 0, 9);
    // Asked of the empty document alone; otherwise the other rows would get a second message and
    // break the count of one.
    if (doc.empty()) f.Require("need");
    f.Only({"n", "w", "k", "list"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "f.json: " + c.said);
    EXPECT_EQ(f.refused(), 1);
    EXPECT_EQ(k, Kind::A);
  }
}

}  // namespace
}  // namespace hdtest
