#include "engine/render/PngDecoder.h"

#include <png.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace engine {

namespace {

// libpng's simplified reader takes a chunk's length on trust as far as allocating it (it only
// warns when the length is absurd), so a 100-byte file could have it ask for 2 GB. Every chunk
// up to IEND must lie within the file.
bool ChunksFit(std::span<const uint8_t> bytes) {
  for (size_t at = 8; at + 8 <= bytes.size();) {
    const uint32_t length = (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
    if (length > bytes.size() - at - 8 || bytes.size() - at - 8 - length < 4) return false;
    if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
    at += size_t{length} + 12;
  }
  return true;  // cut short between chunks: libpng says so
}

}  // namespace

std::optional<Image> PngDecoder::Decode(std::span<const uint8_t> bytes, const Image::Budget& budget, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Image> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (bytes.empty()) return fail("empty image data");
  if (!ChunksFit(bytes)) return fail("not a PNG image: a chunk is longer than the file");
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return fail(std::string("not a PNG image: ") + png.message);
  struct Release {
    png_image* p;
    ~Release() { png_image_free(p); }
  } release{&png};
  std::string why;
  if (!budget.Allows(png.width, png.height, &why)) return fail(why);
  png.format = PNG_FORMAT_RGBA;
  Image img(static_cast<int>(png.width), static_cast<int>(png.height));
  // Top row first, then turned over: libpng's own bottom-up mode (a negative stride) steps its
  // row pointer by wrapping an unsigned offset, which UBSan rightly calls undefined.
  if (!png_image_finish_read(&png, nullptr, img.pixels().data(), 0, nullptr)) return fail(std::string("PNG decode failed: ") + png.message);
  std::vector<Rgba8>& px = img.pixels();
  const auto w = static_cast<std::ptrdiff_t>(img.width());
  for (int y = 0, h = img.height(); y < h / 2; ++y)
    std::swap_ranges(px.begin() + y * w, px.begin() + (y + 1) * w, px.begin() + (h - 1 - y) * w);
  return img;
}

}  // namespace engine
