#pragma once
// The game's language: a choice ("system", or a code of the string tables in assets/lang)
// resolved to a language the tables hold. "system" asks the platform's locale
// (engine::LocaleSource); anything the tables do not hold reads English. A change is applied
// to everything on screen at once: every label that came from a key, and the gates' words.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

class GameLanguage {
 public:
  static constexpr const char* kSystem = "system";

  // The tables' code for `choice` ("es-MX" reads "es", "system" the locale's language).
  static std::string Resolve(engine::Engine& e, std::string_view choice);
  // The language of `choice` in use, and every open screen and gate written again in it.
  static void Apply(engine::Engine& e, std::string_view choice);
  // The settings' cycle: "system", then every language of the tables (English first).
  static std::vector<std::string> Choices(engine::Engine& e);
  // The choice after `choice` in that cycle.
  static std::string Next(engine::Engine& e, std::string_view choice);
};
