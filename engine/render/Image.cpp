/*
 * Turns PNG and JPEG bytes into RGBA8 images, shrinks them and writes them out as PNG. Decode
 * picks a decoder by the leading bytes, hands it the budget, and averages down whatever still
 * exceeds the fit. LoadPng reads a whole file and passes it to DecodePng, whose default budget
 * asks for no fit. Failures come back as nullopt or false, with the reason in the error string if
 * one was given.
 */
#include "engine/render/Image.h"

#include <fmt/format.h>

#include <algorithm>

#include <cstring>
#include <fstream>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/render/JpegDecoder.h"
#include "engine/render/PngDecoder.h"

namespace engine {

// SavePng passes the pixels to the encoder as packed bytes with a stride of width * 4, so padding
// here would skew every row.
static_assert(sizeof(Rgba8) == 4);

Rgba8 Rgba8::From(const Color& c) {
  // Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128, and 1.0 becomes 255.5, cut to
  // 255.
  auto q = [](float v) { return static_cast<uint8_t>(math::Clamp01(v) * 255.0f + 0.5f); };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

bool Image::Budget::Allows(uint64_t width, uint64_t height, std::string* why) const {
  auto refuse = [&](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  if (width == 0 || height == 0) return refuse("empty image");
  // Checking the sides first keeps the product below at 2^24 or less, so it cannot overflow.
  if (width > uint64_t{kMaxDimension} || height > uint64_t{kMaxDimension})
    return refuse(fmt::format("image larger than 4096x4096 ({}x{})", width, height));
  // A negative maxPixels counts as 0; cast directly it would wrap to an enormous limit.
  if (width * height > static_cast<uint64_t>(std::max<int64_t>(maxPixels, 0)))
    return refuse(fmt::format("image of {}x{} is over its budget of {} pixels", width, height, maxPixels));
  return true;
}

// Negative sizes become 0. The pixel count reads width_ and height_, so they must stay declared
// before pixels_.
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

static void FlipRows(std::vector<Rgba8>& px, int w, int h) {
  // With an odd height the middle row stays put: for 5 rows, 0 swaps with 4 and 1 with 3.
  for (int y = 0; y < h / 2; ++y)
    std::swap_ranges(px.begin() + static_cast<long>(y) * w, px.begin() + static_cast<long>(y + 1) * w,
                     px.begin() + static_cast<long>(h - 1 - y) * w);
}

std::optional<Image> Image::DecodePng(std::span<const uint8_t> bytes, std::string* error) {
  if (bytes.size() > kMaxFileBytes) {
    if (error) *error = "image file larger than 16 MB";
    return std::nullopt;
  }
  return PngDecoder::Decode(bytes, Budget{}, error);
}

std::optional<Image> Image::Decode(std::span<const uint8_t> bytes, std::string* error) { return Decode(bytes, Budget{}, error); }

std::optional<Image> Image::Decode(std::span<const uint8_t> bytes, const Budget& budget, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Image> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (bytes.size() > kMaxFileBytes) return fail("image file larger than 16 MB");
  // By content, never by name.
  std::optional<Image> img;
  if (bytes.size() >= 8 && bytes[0] == 0x89 && bytes[1] == 'P') img = PngDecoder::Decode(bytes, budget, error);
  else if (bytes.size() >= 4 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) img = JpegDecoder::Decode(bytes, budget, error);
  else return fail("neither a PNG nor a JPEG image");
  if (!img) return img;
  // An axis without a fit keeps its decoded size. The JPEG decoder only halves while both sides
  // still cover the fit, so 1000x800 for a 300x300 fit arrives as 500x400 and is finished here.
  const int w = budget.fitWidth > 0 ? budget.fitWidth : img->width_, h = budget.fitHeight > 0 ? budget.fitHeight : img->height_;
  if (img->width_ > w || img->height_ > h) return img->Downscaled(w, h);
  return img;
}

Image Image::Downscaled(int width, int height) const {
  // Never enlarging means each block below holds at least one source pixel, so n is not zero.
  const int tw = std::clamp(width, 1, std::max(width_, 1)), th = std::clamp(height, 1, std::max(height_, 1));
  if (empty() || (tw == width_ && th == height_)) return *this;
  Image out(tw, th);
  // Each target pixel averages the source block [x0, x1) x [y0, y1); blocks tile the source.
  for (int ty = 0; ty < th; ++ty) {
    // Each block ends where the next begins: 5 rows into 2 gives rows 0-1 and 2-4.
    const int y0 = static_cast<int>(int64_t{ty} * height_ / th), y1 = static_cast<int>(int64_t{ty + 1} * height_ / th);
    for (int tx = 0; tx < tw; ++tx) {
      const int x0 = static_cast<int>(int64_t{tx} * width_ / tw), x1 = static_cast<int>(int64_t{tx + 1} * width_ / tw);
      uint64_t r = 0, g = 0, b = 0, a = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const Rgba8 p = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
          // Weighting by alpha keeps hidden colour out: opaque red beside fully transparent green
          // averages to pure red with alpha 128.
          r += uint64_t{p.r} * p.a;
          g += uint64_t{p.g} * p.a;
          b += uint64_t{p.b} * p.a;
          a += p.a;
        }
      const uint64_t n = static_cast<uint64_t>(x1 - x0) * static_cast<uint64_t>(y1 - y0);
      Rgba8 c;
      // A wholly transparent block has no weight to divide by and stays transparent black.
      if (a > 0) {
        c.r = static_cast<uint8_t>((r + a / 2) / a);
        c.g = static_cast<uint8_t>((g + a / 2) / a);
        c.b = static_cast<uint8_t>((b + a / 2) / a);
      }
      c.a = static_cast<uint8_t>((a + n / 2) / n);
      out.pixels_[static_cast<size_t>(ty) * static_cast<size_t>(tw) + static_cast<size_t>(tx)] = c;
    }
  }
  return out;
}

std::optional<Image> Image::LoadPng(const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    if (error) *error = "cannot read " + path.string();
    return std::nullopt;
  }
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > kMaxFileBytes) {
    if (error) *error = "image file larger than 16 MB";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // Getting fewer bytes than the size taken above counts as a failed read.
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
  // PNG wants the top row first; flipping a copy leaves this image untouched.
  std::vector<Rgba8> flipped = pixels_;
  FlipRows(flipped, width_, height_);
  std::vector<uint8_t> out;
  auto sink = [](void* ctx, void* data, int size) {
    auto* v = static_cast<std::vector<uint8_t>*>(ctx);
    v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  };
  if (!stbi_write_png_to_func(sink, &out, width_, height_, 4, flipped.data(), width_ * 4)) {
    if (error) *error = "PNG encode failed";
    return false;
  }
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  // Flushing here brings out a late write error while it can still be reported.
  if (!f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size())) || !f.flush()) {
    if (error) *error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace engine
