/*
 * Decides which addresses may be opened and remembers the ones that were. Open passes the address
 * through Check, hands the result to the subclass's Launch, and records it only if that succeeds.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpUrl.h"

namespace engine {

namespace {
constexpr char kMarket[] = "market://details?id=";
}

bool UrlOpener::Check(const std::string& url, std::string& launch, std::string& why) const {
  std::string address = url;
  if (address.rfind(kMarket, 0) == 0) {
    const std::string id = address.substr(sizeof(kMarket) - 1);
    if (marketPage.empty()) return why = "store links are not mapped to a page", false;
    if (id.empty() || id.find_first_of("&#") != std::string::npos) return why = "bad store link", false;
    address = marketPage;
    // The first "{id}" alone is replaced; any further one stays as text.
    const size_t at = address.find("{id}");
    if (at == std::string::npos) return why = "the store page has no {id}", false;
    address.replace(at, 4, HttpClient::PercentEncode(id));
  }
  HttpUrl parsed;
  if (!HttpUrl::Parse(address, parsed, why)) return false;
  // The parser's own text is launched, not the caller's string, so what was checked is what opens.
  launch = parsed.text;
  return true;
}

bool UrlOpener::Open(const std::string& url) {
  std::string launch, why;
  if (!Check(url, launch, why)) {
    Log::Warning("Not opening \"" + url.substr(0, 200) + "\": " + why);
    return false;
  }
  if (!Launch(launch)) {
    Log::Warning("Could not open " + launch);
    return false;
  }
  opened_.push_back(launch);
  return true;
}

bool SystemUrlOpener::Launch(const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; }

}  // namespace engine
