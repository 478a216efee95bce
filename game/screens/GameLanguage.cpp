/*
 * Turns the stored choice into a language code, puts it in use and rewrites visible texts when
 * that changed anything. Apply goes through Resolve, while Next walks the list that Choices
 * builds, so the settings' cycle follows whatever tables are loaded.
 */
#include "game/screens/GameLanguage.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/lang/LanguageMatch.h"
#include "engine/lang/Strings.h"
#include "engine/platform/LocaleSource.h"
#include "engine/ui/LocalizedText.h"
#include "game/crowd/DoorShared.h"

std::string GameLanguage::Resolve(engine::Engine& e, std::string_view choice) {
  engine::Strings& strings = e.GetSystem<engine::Strings>();
  const std::vector<std::string> have = strings.languages();
  if (choice != kSystem)
    if (std::string code = engine::MatchLanguage(choice, have); !code.empty()) return code;
  // Reached for "system" and also for a code the tables do not match. Without a locale service the
  // list of wishes is empty and the match is left with the fallback.
  const engine::LocaleSource* locale = e.Service<engine::LocaleSource>();
  return engine::MatchLanguage(locale ? locale->PreferredLanguages() : std::vector<std::string>{}, have, strings.fallback);
}

void GameLanguage::Apply(engine::Engine& e, std::string_view choice) {
  engine::Strings& strings = e.GetSystem<engine::Strings>();
  const uint32_t before = strings.version();
  strings.SetLanguage(Resolve(e, choice));
  // An unchanged version means the texts on screen are already right, so the relabelling is
  // skipped.
  if (strings.version() == before) return;
  engine::ui::LocalizedText::RelabelAll(e);
  DoorShared::Relabel(e);
}

std::vector<std::string> GameLanguage::Choices(engine::Engine& e) {
  std::vector<std::string> out{kSystem};
  for (const std::string& code : e.GetSystem<engine::Strings>().languages()) out.push_back(code);
  return out;
}

std::string GameLanguage::Next(engine::Engine& e, std::string_view choice) {
  const std::vector<std::string> all = Choices(e);
  auto it = std::find(all.begin(), all.end(), choice);
  // With system, en, es: system gives en, es wraps to system, and an unknown choice also restarts
  // at system.
  return it == all.end() || it + 1 == all.end() ? all.front() : *(it + 1);
}
