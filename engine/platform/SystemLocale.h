#pragma once
// The system's languages. On the desktop the first set of LC_ALL, LC_MESSAGES and LANG (as
// POSIX reads them; "C" asks for no translation), else SDL's list; in a browser the
// browser's navigator.languages (none under Node, which has no navigator).
#include "engine/platform/LocaleSource.h"

namespace engine {

class SystemLocale : public LocaleSource {
 public:
  std::vector<std::string> PreferredLanguages() const override;
};

}  // namespace engine
