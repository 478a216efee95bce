/*
 * Holds RGBA8 pixels in memory and moves them between PNG or JPEG bytes and a bottom-row-first
 * layout. Decode looks at the first bytes and picks a path, LoadPng reads a file and hands it to
 * DecodePng, and both formats meet in DecodeChecked, which lets stb decode and then flips the
 * rows. Size limits are checked before pixels are decoded, so a small file that declares a huge
 * image costs little. SavePng runs the other way: flip a copy, encode in memory, write the file.
 */
#include "engine/render/Image.h"

#include <cstring>
#include <fstream>

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
// Matches Image::kMaxDimension, so stb's own limit and the checks below agree; change them
// together, along with the error texts.
#define STBI_MAX_DIMENSIONS 4096
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

// Pixels are copied to and from stb as raw bytes, four per pixel, so padding here would garble
// every image.
static_assert(sizeof(Rgba8) == 4);

Rgba8 Rgba8::From(const Color& c) {
  // Adding 0.5 rounds to nearest: 0.5 gives 128.0 and so 128, while 1.0 gives 255.5, which
  // truncates to 255.
  auto q = [](float v) { return static_cast<uint8_t>(math::Clamp01(v) * 255.0f + 0.5f); };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// Negative sizes become 0. The pixel count uses the clamped members, which relies on width_ and
// height_ being declared before pixels_.
Image::Image(int width, int height, Rgba8 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

Rgba8 Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Image::Set(int x, int y, Rgba8 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

void Image::Fill(Rgba8 c) { std::fill(pixels_.begin(), pixels_.end(), c); }

// Swaps rows from the outside in; with h = 5, rows 0 and 4 then 1 and 3 trade places and row 2
// stays.
static void FlipRows(std::vector<Rgba8>& px, int w, int h) {
  for (int y = 0; y < h / 2; ++y)
    std::swap_ranges(px.begin() + static_cast<long>(y) * w, px.begin() + static_cast<long>(y + 1) * w,
                     px.begin() + static_cast<long>(h - 1 - y) * w);
}

// The decode both formats share once their headers passed: the size again from stb, then
// the pixels, bottom row first.
std::optional<Image> Image::DecodeChecked(std::span<const uint8_t> bytes, const char* format, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Image> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  int w = 0, h = 0, comp = 0;
  // Fits an int because both callers have already refused anything above kMaxFileBytes.
  const int len = static_cast<int>(bytes.size());
  // Reads the header without decoding pixels, so the size can be refused before the large
  // allocation.
  if (!stbi_info_from_memory(bytes.data(), len, &w, &h, &comp)) {
    std::string why = stbi_failure_reason();
    if (why == "too large") return fail("image larger than 4096x4096");
    return fail(std::string("not a ") + format + " image: " + why);
  }
  if (w <= 0 || h <= 0 || w > kMaxDimension || h > kMaxDimension) return fail("image larger than 4096x4096");
  // The final 4 asks for RGBA whatever the file holds; comp still receives the file's own channel
  // count.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), len, &w, &h, &comp, 4);
  if (!data) {
    std::string why = stbi_failure_reason();
    return fail(why == "too large" ? "image larger than 4096x4096" : std::string(format) + " decode failed: " + why);
  }
  Image img(w, h);
  std::memcpy(img.pixels_.data(), data, img.pixels_.size() * sizeof(Rgba8));
  stbi_image_free(data);
  FlipRows(img.pixels_, w, h);
  return img;
}

std::optional<Image> Image::DecodePng(std::span<const uint8_t> bytes, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Image> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (bytes.size() > kMaxFileBytes) return fail("image file larger than 16 MB");
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return fail("empty image data");
  // The size from the header first, so the refusal says why.
  static const uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 24 bytes cover the signature (8), the chunk length (4), "IHDR" (4), and the width and height
  // (4 each) read below.
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kSig, 8) != 0 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
    return fail("not a PNG image");
  // PNG integers are big-endian: bytes 0, 0, 2, 0 read as 512.
  auto be32 = [&](size_t at) {
    return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) | uint32_t(bytes[at + 3]);
  };
  // Compared as unsigned, since a value from 0x80000000 up would turn negative as an int and slip
  // under the limit.
  if (be32(16) == 0 || be32(20) == 0 || be32(16) > uint32_t(kMaxDimension) || be32(20) > uint32_t(kMaxDimension))
    return fail("image larger than 4096x4096 (or empty)");
  return DecodeChecked(bytes, "PNG", error);
}

std::optional<Image> Image::Decode(std::span<const uint8_t> bytes, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Image> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // By content, never by name.
  if (bytes.size() >= 8 && bytes[0] == 0x89 && bytes[1] == 'P') return DecodePng(bytes, error);
  // JPEG data starts with FF D8 FF. The length test comes first so that these reads stay in
  // bounds.
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF) return fail("neither a PNG nor a JPEG image");
  if (bytes.size() > kMaxFileBytes) return fail("image file larger than 16 MB");
  return DecodeChecked(bytes, "JPEG", error);
}

std::optional<Image> Image::LoadPng(const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    if (error) *error = "cannot read " + path.string();
    return std::nullopt;
  }
  // Checked before the buffer is allocated. An empty file passes here and is refused by DecodePng.
  if (size > kMaxFileBytes) {
    if (error) *error = "image file larger than 16 MB";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    if (error) *error = "cannot read " + path.string();
    return std::nullopt;
  }
  return DecodePng(bytes, error);
}

bool Image::SavePng(const std::filesystem::path& path, std::string* error) const {
  if (empty()) {
    if (error) *error = "empty image";
    return false;
  }
  // The method is const and the file wants the top row first, so a copy is flipped.
  std::vector<Rgba8> flipped = pixels_;
  FlipRows(flipped, width_, height_);
  std::vector<uint8_t> out;
  // stb takes a plain function pointer, so the lambda captures nothing and gets the vector through
  // ctx. It appends, as output may come in several pieces.
  auto sink = [](void* ctx, void* data, int size) {
    auto* v = static_cast<std::vector<uint8_t>*>(ctx);
    v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  };
  if (!stbi_write_png_to_func(sink, &out, width_, height_, 4, flipped.data(), width_ * 4)) {
    if (error) *error = "PNG encode failed";
    return false;
  }
  // Opening truncates the file, so it waits until encoding has succeeded; a failed encode leaves
  // an existing file as it was.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  // The flush brings out write errors that buffering would otherwise hide until the stream closes.
  if (!f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size())) || !f.flush()) {
    if (error) *error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace engine
