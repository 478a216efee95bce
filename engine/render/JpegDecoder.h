#pragma once
// JPEG files through libjpeg-turbo: baseline and progressive, grey, YCbCr and (Adobe) CMYK,
// as RGBA8, bottom row first. The header's size is checked against the budget before a pixel
// is allocated; a picture much larger than the budget's fit is decoded at 1/2, 1/4 or 1/8
// scale by the library itself. Progressive files are held to a number of scans, and the
// library to a memory cap, so a small file cannot cost minutes or gigabytes.
#include <optional>
#include <span>
#include <string>

#include "engine/render/Image.h"

namespace engine {

class JpegDecoder {
 public:
  static constexpr int kMaxScans = 100;
  static constexpr long kMaxLibraryBytes = 160L << 20;

  static std::optional<Image> Decode(std::span<const uint8_t> bytes, const Image::Budget& budget, std::string* error);
};

}  // namespace engine
