#include "engine/platform/SystemLocale.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// navigator.languages, comma-separated (empty where there is no navigator: under Node).
// The body is JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(char*, HdBrowserLanguages, (), {
  var list = typeof navigator !== 'undefined' ? (navigator.languages || [navigator.language]) : [];
  var text = list.filter(function(x) { return !!x; }).join(',');
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// clang-format on
#endif

namespace engine {

std::vector<std::string> SystemLocale::PreferredLanguages() const {
  std::vector<std::string> out;
#ifdef __EMSCRIPTEN__
  char* list = HdBrowserLanguages();
  std::string_view rest = list ? list : "";
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    out.emplace_back(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  std::free(list);
#else
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    // The one POSIX would use, even "C": a user who set it asked for no translation.
    if (const char* v = std::getenv(name); v && *v) return {v};
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    for (const SDL_Locale* l = list; l->language; ++l)
      out.push_back(l->country ? std::string(l->language) + "-" + l->country : std::string(l->language));
    SDL_free(list);
  }
#endif
  return out;
}

}  // namespace engine
