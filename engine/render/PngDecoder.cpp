#include "engine/render/PngDecoder.h"

#include <png.h>

namespace engine {

std::optional<Image> PngDecoder::Decode(std::span<const uint8_t> bytes, const Image::Budget& budget, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Image> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (bytes.empty()) return fail("empty image data");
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
  // A negative stride has libpng write the top row last, as Image keeps its rows.
  const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(png));
  if (!png_image_finish_read(&png, nullptr, img.pixels().data(), stride, nullptr)) return fail(std::string("PNG decode failed: ") + png.message);
  return img;
}

}  // namespace engine
