// The desktop's language as POSIX reads it: LC_ALL over LC_MESSAGES over LANG, the first set
// one whatever it says ("C" too), and SDL's list only when none is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/SystemLocale.h"

namespace {

// Sets the three variables for one case and puts the old values back.
class LocaleEnvironment {
 public:
  LocaleEnvironment() {
    for (size_t i = 0; i < 3; ++i)
      if (const char* v = std::getenv(kNames[i])) saved_[i] = v;
  }
  ~LocaleEnvironment() {
    for (size_t i = 0; i < 3; ++i) Put(kNames[i], saved_[i]);
  }
  static void Put(const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};

 private:
  std::optional<std::string> saved_[3];
};

TEST(SystemLocale, TheFirstSetOfLcAllLcMessagesAndLangIsTheLanguage) {
  LocaleEnvironment keep;
  const struct {
    std::optional<std::string> all, messages, lang;
    const char* want;
  } cases[] = {
      {std::nullopt, std::nullopt, "de_DE.UTF-8", "de_DE.UTF-8"},
      {std::nullopt, "pt_BR.UTF-8", "de_DE.UTF-8", "pt_BR.UTF-8"},
      {"ru_RU.UTF-8", "pt_BR.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8"},
      {"C", std::nullopt, "fr_FR.UTF-8", "C"},           // asked for no translation
      {"", std::nullopt, "es_MX.UTF-8", "es_MX.UTF-8"},  // set but empty is unset
  };
  for (const auto& c : cases) {
    LocaleEnvironment::Put("LC_ALL", c.all);
    LocaleEnvironment::Put("LC_MESSAGES", c.messages);
    LocaleEnvironment::Put("LANG", c.lang);
    const std::vector<std::string> got = engine::SystemLocale().PreferredLanguages();
    ASSERT_EQ(got.size(), 1u) << c.want;
    EXPECT_EQ(got[0], c.want);
  }
}

}  // namespace
