// PNG pictures from outside (the more-games panel's creatives): decoded whole and within a
// card's budget, nothing is read or written past the file or the picture, and what is kept
// has the size asked for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include <vector>

#include <zlib.h>

#include "DecodeChecks.h"
#include "engine/render/Image.h"

namespace {

// Mutations nearly always break a chunk's CRC, and libpng stops at the first bad one: the
// chunks' CRCs are made right first, so that the fuzzer reaches the decoding behind them.
// (A bad CRC is refused; ImageTest checks that.)
void FixCrcs(std::vector<uint8_t>& png) {
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = (uint32_t{png[at]} << 24) | (uint32_t{png[at + 1]} << 16) | (uint32_t{png[at + 2]} << 8) | png[at + 3];
    if (length > png.size() - at - 12) return;
    const uLong crc = crc32(0, png.data() + at + 4, static_cast<uInt>(length + 4));
    uint8_t* out = png.data() + at + 8 + length;
    out[0] = static_cast<uint8_t>(crc >> 24), out[1] = static_cast<uint8_t>(crc >> 16), out[2] = static_cast<uint8_t>(crc >> 8), out[3] = static_cast<uint8_t>(crc);
    at += 12 + length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8 || data[0] != 0x89 || data[1] != 'P') return 0;  // the JPEG target has the rest
  std::vector<uint8_t> png(data, data + size);
  FixCrcs(png);
  std::span<const uint8_t> bytes(png);
  CheckDecodes(bytes);
  return 0;
}
