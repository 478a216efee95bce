#include "engine/platform/SystemLocale.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

namespace {

void AddSdlLocales(std::vector<std::string>& out) {
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (!list) return;
  for (const SDL_Locale* l = list; l->language; ++l) out.push_back(l->country ? std::string(l->language) + "-" + l->country : std::string(l->language));
  SDL_free(list);
}

}  // namespace

std::vector<std::string> SystemLocale::PreferredLanguages() const {
  std::vector<std::string> out;
#ifndef __EMSCRIPTEN__
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    // The one POSIX would use, even "C": a user who set it asked for no translation.
    if (const char* v = std::getenv(name); v && *v) return {v};
#endif
  AddSdlLocales(out);
  return out;
}

}  // namespace engine
