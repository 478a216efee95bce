#pragma once
// Where the languages the user asked for come from, most wanted first, named as the system
// names them ("de_DE.UTF-8", "pt-BR"). The program asks the system (SystemLocale); tests and
// tools give a fixed answer (FixedLocale).
#include <string>
#include <vector>

namespace engine {

class LocaleSource {
 public:
  virtual ~LocaleSource() = default;
  virtual std::vector<std::string> PreferredLanguages() const = 0;
};

}  // namespace engine
