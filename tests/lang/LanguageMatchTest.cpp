// The system's language names against the program's codes: region and encoding aside, the
// same language in another region, and English (the fallback) for anything unknown.
#include <gtest/gtest.h>

#include "engine/lang/LanguageMatch.h"

namespace {

TEST(LanguageMatch, FindsTheClosestLanguageTheProgramHas) {
  const std::vector<std::string> have = {"en", "de", "es", "fr", "pt-BR", "ru"};
  const struct {
    std::vector<std::string> preferred;
    const char* want;
  } cases[] = {
      {{"de_DE.UTF-8"}, "de"},
      {{"es-MX"}, "es"},
      {{"pt_PT.UTF-8"}, "pt-BR"},  // the Portuguese we have
      {{"pt-br"}, "pt-BR"},
      {{"fr_CA@euro"}, "fr"},
      {{"ru"}, "ru"},
      {{"ja_JP.UTF-8"}, "en"},  // unknown: the fallback
      {{"C.UTF-8"}, "en"},
      {{"POSIX"}, "en"},
      {{""}, "en"},
      {{}, "en"},
      {{"ja", "it", "de-AT"}, "de"},  // the first the program has
      {{"en-GB", "de"}, "en"},
  };
  for (const auto& c : cases) {
    std::string asked;
    for (const auto& p : c.preferred) asked += p + " ";
    EXPECT_EQ(engine::MatchLanguage(c.preferred, have, "en"), c.want) << asked;
  }
}

TEST(LanguageMatch, AnExactRegionWinsOverTheFirstOfItsLanguage) {
  EXPECT_EQ(engine::MatchLanguage("pt_PT", {"pt-BR", "pt-PT"}), "pt-PT");
  EXPECT_EQ(engine::MatchLanguage("pt_AO", {"pt-BR", "pt-PT"}), "pt-BR");
  EXPECT_EQ(engine::MatchLanguage("zh", {"en"}), "");
}

}  // namespace
