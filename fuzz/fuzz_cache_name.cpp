// A cache file name made from server text never leaves its folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/Files.h"
#include "game/services/PackageUtils.h"

// Offers the raw input as a file name to SafeChild for two folders and aborts unless each accepted
// path is a direct child.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);
  engine::Files files("/data/app");
  for (const char* folder : {"AppPromotion/Image", "AppPromotion/Video"})
    if (auto path = files.SafeChild(folder, name)) {
      const std::string p = path->string(), dir = std::string("/data/app/") + folder + "/";
      if (p.compare(0, dir.size(), dir) != 0 || p.size() == dir.size() || p.find('/', dir.size()) != std::string::npos) std::abort();
    }
  // A SafeChild that refused everything would pass the loop, so a valid package name plus a suffix
  // must be accepted.
  if (PackageUtils::ValidName(name) && !files.SafeChild("AppPromotion/Image", name + "_1")) std::abort();
  return 0;
}
