// The string tables: a document is read or refused with its reason, a language change takes
// effect at once (and says so by its version), and a key the language lacks reads the
// fallback's text, then the key itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/lang/Strings.h"
#include "support/EngineFixture.h"

namespace hdtest {
namespace {

using engine::Strings;
using engine::StringTable;

// Feeds small JSON documents to StringTable::Parse, then asks the engine's Strings for texts,
// numbers and languages. Table is for documents that ought to be good: a refusal is recorded as a
// failure with the parser's reason, and an empty table lets the test go on. StringsTest adds
// German and English to a fresh Strings before each of its tests, which therefore start in English
// with German one SetLanguage away.
StringTable Table(const std::string& json) {
  std::string why;
  std::optional<StringTable> t = StringTable::Parse(json, "test.json", &why);
  EXPECT_TRUE(t) << why;
  return t ? *t : StringTable();
}

TEST(StringTable, ABadDocumentIsRefusedWithItsReason) {
  // Some cases are wrong in two ways and so fix the order of the checks: the oversized blank text
  // is no JSON object either, yet must be refused for its size, and the deep array is no string,
  // yet must be refused for its depth. A groupFrom of 0 shows that a whole number alone is not
  // enough.
  const struct {
    std::string json;
    const char* reason;
  } cases[] = {
      {"[]", "not a JSON object"},
      {"{\"code\": \"de\"", "not a JSON object"},
      {R"({"name": "X", "texts": {}})", "\"code\" must be a text"},
      {R"({"code": "de", "name": "", "texts": {}})", "\"name\" must be a text"},
      {R"({"code": "de", "name": "X"})", "\"texts\" must be an object"},
      {R"({"code": "de", "name": "X", "texts": {"a": 3}})", "text \"a\" is not a string"},
      {R"({"code": "de", "name": "X", "thousands": 1, "texts": {}})", "\"thousands\" must be a text"},
      {R"({"code": "de", "name": "X", "groupFrom": 0, "texts": {}})", "\"groupFrom\" must be a whole number"},
      {R"({"code": "de", "name": "X", "texts": {"a": [[["deep"]]]}})", "nested too deep"},
      {std::string(StringTable::kMaxBytes + 1, ' '), "larger than"},
  };
  for (const auto& c : cases) {
    std::string why;
    // Only the first 60 characters are printed, since one case is longer than kMaxBytes.
    EXPECT_FALSE(StringTable::Parse(c.json, "de.json", &why)) << c.json.substr(0, 60);
    EXPECT_NE(why.find("de.json: "), std::string::npos) << why;
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

class StringsTest : public EngineFixture {
 protected:
  Strings& strings() { return world->GetSystem<Strings>(); }
  void SetUp() override {
    EngineFixture::SetUp();
    // German first, as a folder read in order of names would give it.
    strings().Add(Table(R"({"code": "de", "name": "DEUTSCH", "thousands": ".", "groupFrom": 4,
                            "texts": {"play": "SPIELEN", "level": "LEVEL {n}"}})"));
    // Added second, so finding it first in languages() shows that the fallback leads whatever the
    // order of adding. "only.en" is left out of the German table to make the gap.
    strings().Add(Table(R"({"code": "en", "name": "ENGLISH", "texts": {"play": "PLAY", "level": "LEVEL {n}", "only.en": "HELLO"}})"));
  }
};

TEST_F(StringsTest, TheLanguageInUseAnswersAndAFallbackFillsItsGaps) {
  EXPECT_EQ(strings().language(), "en") << "the fallback until told otherwise";
  EXPECT_EQ(strings().Text("play"), "PLAY");
  const uint32_t before = strings().version();
  ASSERT_TRUE(strings().SetLanguage("de"));
  EXPECT_NE(strings().version(), before);
  EXPECT_EQ(strings().Text("play"), "SPIELEN");
  // With groupFrom 4 a number of four digits is already grouped, by the table's own ".": 2500
  // becomes 2.500.
  EXPECT_EQ(strings().Format("level", {{"n", 2500LL}}), "LEVEL 2.500");
  EXPECT_EQ(strings().Number(1234), "1.234");
  EXPECT_EQ(strings().Text("only.en"), "HELLO") << "a gap reads the fallback";
  EXPECT_EQ(strings().Text("nowhere"), "nowhere") << "a missing text shows its key";
  // Text answers with the key itself when nothing is found, so Has is the way to tell a missing
  // text.
  EXPECT_FALSE(strings().Has("nowhere"));
  EXPECT_FALSE(strings().SetLanguage("xx"));
  EXPECT_EQ(strings().language(), "de") << "an unknown code changes nothing";
  EXPECT_EQ((std::vector<std::string>{"en", "de"}), strings().languages()) << "the fallback first";
}

TEST_F(StringsTest, AFolderIsReadFileByFileAndABadFileIsNamed) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "lang_folder";
  // Clears what a run that stopped early may have left, which would change the number of errors.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The stream is a temporary, so each file is closed and complete when its statement ends.
  auto write = [&](const char* name, const std::string& text) { std::ofstream(dir / name) << text; };
  write("fr.json", R"({"code": "fr", "name": "FRANÇAIS", "texts": {"play": "JOUER"}})");
  write("ru.json", R"({"code": "es", "name": "X", "texts": {}})");
  write("it.json", "{");
  write("notes.txt", "not a table");
  std::vector<std::string> errors;
  // True although two files are refused, because fr.json was read; notes.txt is passed over
  // without an error.
  EXPECT_TRUE(strings().LoadFolder(dir, &errors));
  // Fatal, because the next lines index both errors. They come in order of file name, it.json
  // before ru.json.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("it.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("is not its file's name"), std::string::npos) << errors[1];
  EXPECT_TRUE(strings().SetLanguage("fr"));
  EXPECT_EQ(strings().Text("play"), "JOUER");
  // The table in ru.json calls itself "es" and was dropped whole, so it cannot be reached by that
  // code either.
  EXPECT_FALSE(strings().SetLanguage("es"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hdtest
