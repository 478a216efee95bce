// The game's language: taken from the locale (a region or a language the game lacks reads the
// closest it has, or English), stepped in the settings, where a change re-writes the screens
// that are open and those that are not, is kept in the save for the next start, and can be set
// for one run without touching the save.
#include <gtest/gtest.h>

#include "engine/lang/Strings.h"
#include "engine/platform/FixedLocale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/screens/GameLanguage.h"
#include "game/screens/UISetting.h"
#include "game/screens/UiController.h"
#include "game/screens/UiLose.h"
#include "game/screens/UiMainLobby.h"

namespace hdtest {
namespace {

class LanguageTest : public GameFixture {
 protected:
  void BootWithLocale(std::vector<std::string> locale, std::shared_ptr<engine::SettingsStore> s = nullptr, GameBootOptions o = {}) {
    world->Provide<engine::LocaleSource>(std::make_shared<engine::FixedLocale>(std::move(locale)));
    Boot(std::move(s), o);
    Step(5);
  }
  std::string Language() { return world->GetSystem<engine::Strings>().language(); }
  UiController* ui() { return gm()->GetUiController(); }
  // The caption of a button (its first child's label).
  static std::string Caption(engine::ui::Button* b) { return b->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>()->text(); }
  UISetting* settings() { return dynamic_cast<UISetting*>(ui()->UISetting.Get()); }
};

TEST_F(LanguageTest, TheLocalePicksTheClosestLanguageAndEnglishOtherwise) {
  const struct {
    const char* locale;
    const char* want;
    const char* play;
  } cases[] = {
      {"es_MX.UTF-8", "es", "JUGAR"}, {"pt_PT", "pt-BR", "JOGAR"},   {"de-AT", "de", "SPIELEN"}, {"ru_RU.UTF-8", "ru", "ИГРАТЬ"},
      {"fr-CA", "fr", "JOUER"},       {"ja_JP.UTF-8", "en", "PLAY"}, {"C", "en", "PLAY"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    world = std::make_unique<engine::Engine>(12345);
    BootWithLocale({c.locale});
    EXPECT_EQ(Language(), c.want);
    auto* lobby = dynamic_cast<UiMainLobby*>(ui()->UiMainLobby.Get());
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(Caption(lobby->btnHide.Get()), c.play);
  }
}

TEST_F(LanguageTest, TheSettingsStepReWritesEveryScreenAtOnceAndTheSaveKeepsIt) {
  BootWithLocale({"en_GB.UTF-8"});
  EXPECT_EQ(data()->GetLanguageSetting(), "system") << "the default follows the system";
  UISetting* s = settings();
  ASSERT_NE(s, nullptr);
  s->Open();
  Step(2);
  EXPECT_EQ(s->txtLanguage->text(), "AUTO");
  // A hidden screen with a text from a pattern, and the one open under the settings.
  ui()->OpenUiLose();
  ui()->UiLose->Show(false, true);
  auto* lose = dynamic_cast<UiLose*>(ui()->UiLose.Get());
  const std::string cause = lose->txtCause->text();
  ASSERT_FALSE(cause.empty());
  auto* lobby = dynamic_cast<UiMainLobby*>(ui()->UiMainLobby.Get());
  const std::string level = lobby->txtCurentLevel->text();
  // The cycle: system, English, then the others by code.
  std::vector<std::string> seen;
  for (int i = 0; i < 7; ++i) {
    s->StepLanguage();
    seen.push_back(data()->GetLanguageSetting());
    if (seen.back() == "de") break;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"en", "de"}));
  EXPECT_EQ(Language(), "de");
  EXPECT_EQ(s->txtLanguage->text(), "DEUTSCH");
  EXPECT_EQ(Caption(lobby->btnHide.Get()), "SPIELEN") << "the screen under the settings";
  EXPECT_EQ(Caption(s->btnRateUs.Get()), "BEWERTEN") << "the settings themselves";
  EXPECT_NE(lose->txtCause->text(), cause) << "a hidden screen too";
  EXPECT_EQ(lobby->txtCurentLevel->text().substr(0, 5), "LEVEL") << "a pattern keeps its number";
  EXPECT_EQ(lobby->txtCurentLevel->text().substr(5), level.substr(5));
  EXPECT_EQ(store->GetString("LanguageSetting", ""), "de") << "kept in the save";

  // The next start reads the save over the locale.
  auto saved = store;
  world = std::make_unique<engine::Engine>(12345);
  BootWithLocale({"fr_FR.UTF-8"}, saved);
  EXPECT_EQ(Language(), "de");

  // Back round to the system's language.
  for (int i = 0; i < 7 && data()->GetLanguageSetting() != "system"; ++i) settings()->StepLanguage();
  EXPECT_EQ(data()->GetLanguageSetting(), "system");
  EXPECT_EQ(Language(), "fr");
  EXPECT_EQ(settings()->txtLanguage->text(), "AUTO");
}

TEST_F(LanguageTest, TheOptionSetsOneRunsLanguageWithoutTouchingTheSave) {
  GameBootOptions o;
  o.language = "ru";
  BootWithLocale({"de_DE.UTF-8"}, nullptr, o);
  EXPECT_EQ(Language(), "ru");
  EXPECT_EQ(store->GetString("LanguageSetting", "(none)"), "(none)");
  EXPECT_EQ(GameLanguage::Resolve(*world, "xx"), "de") << "an unknown code reads the system's";
}

}  // namespace
}  // namespace hdtest
