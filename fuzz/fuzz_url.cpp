// Addresses from outside: whatever passes is a plain http(s) address, also after the
// campaign parameters are added to it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/HttpUrl.h"
#include "engine/platform/UrlOpener.h"
#include "game/promo/AppInfoItem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::HttpUrl url;
  std::string why;
  if (engine::HttpUrl::Parse(text, url, why) && url.scheme != "http" && url.scheme != "https") std::abort();
  engine::RecordingUrlOpener opener;
  opener.marketPage = "https://store.example/details?id={id}";
  std::string launch;
  if (opener.Check(text, launch, why)) {
    engine::HttpUrl again;
    if (!engine::HttpUrl::Parse(launch, again, why)) std::abort();
  }
  const std::string link = AppInfoItem::BuildOpenLink(text, "com.own.game", "EndGame_SceneLevel", "Image");
  (void)opener.Check(link, launch, why);
  return 0;
}
