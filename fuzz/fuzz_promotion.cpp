// The promotion server's document: every game kept has a package name that names no path.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "game/promo/AppInfoItem.h"
#include "game/promo/PromotionConfig.h"
#include "game/services/PackageUtils.h"

// Parses the input as a promotion document and holds each kept entry to its rules: a valid package
// name, a non-negative Id, and image and video file names that SafeChild accepts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> warnings;
  std::string why;
  auto doc = PromotionDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "com.own.game", warnings, why);
  if (!doc) return 0;
  engine::Files files("/data");
  for (const PromotionConfig& c : doc->App) {
    // Parse was given com.own.game as well, so an entry that carries this name must have been
    // dropped.
    if (!PackageUtils::ValidName(c.PackageName) || c.Id < 0 || c.PackageName == "com.own.game") std::abort();
    if (!files.SafeChild("AppPromotion/Image", AppInfoItem::ImageFileName(c))) std::abort();
    if (!files.SafeChild("AppPromotion/Video", AppInfoItem::VideoFileName(c))) std::abort();
  }
  return 0;
}
