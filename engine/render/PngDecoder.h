#pragma once
// PNG files through libpng's simplified reader: any colour type, depth, palette or
// transparency comes out as RGBA8, bottom row first. The header's size is checked against
// the budget before a pixel is allocated.
#include <optional>
#include <span>
#include <string>

#include "engine/render/Image.h"

namespace engine {

class PngDecoder {
 public:
  static std::optional<Image> Decode(std::span<const uint8_t> bytes, const Image::Budget& budget, std::string* error);
};

}  // namespace engine
