// JPEG pictures from outside (the more-games panel's creatives): decoded whole and within a
// card's budget, nothing is read or written past the file or the picture, and what is kept
// has the size asked for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "DecodeChecks.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) return 0;  // the PNG target has the rest
  CheckDecodes(bytes);
  return 0;
}
