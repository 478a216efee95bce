#pragma once
// A CPU image of RGBA8 pixels. Row 0 is the bottom row (as in GL and in texture
// coordinates); PNG files are flipped on the way in and out. Files are decoded by libpng
// and libjpeg-turbo, which are made for damaged and hostile input; our own PNGs are written
// with stb_image_write.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
  static Rgba8 From(const Color& c);
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

class Image {
 public:
  // Files larger than this, or images wider or taller than kMaxDimension, are refused.
  static constexpr int kMaxDimension = 4096;
  static constexpr size_t kMaxFileBytes = 16u * 1024u * 1024u;

  // What one decode may cost and what it keeps. A picture of more pixels than maxPixels is
  // refused from its header, before any pixel is allocated; one larger than fitWidth or
  // fitHeight (0: any) is scaled down to them, each axis on its own, as a picture that is
  // stretched over a rectangle of that many pixels would be drawn anyway.
  struct Budget {
    int64_t maxPixels = int64_t{kMaxDimension} * kMaxDimension;
    int fitWidth = 0;
    int fitHeight = 0;
    // Whether a picture of this size may be decoded; the refusal names both sizes.
    bool Allows(uint64_t width, uint64_t height, std::string* why) const;
  };

  Image() = default;
  Image(int width, int height, Rgba8 fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  // width * height pixels, bottom row first.
  std::vector<Rgba8>& pixels() { return pixels_; }
  const std::vector<Rgba8>& pixels() const { return pixels_; }
  // Out-of-range reads give transparent black; out-of-range writes are ignored.
  Rgba8 At(int x, int y) const;
  void Set(int x, int y, Rgba8 c);
  void Fill(Rgba8 c);

  // PNG decoding with the size limits above; nullopt (and a reason) for anything refused.
  static std::optional<Image> DecodePng(std::span<const uint8_t> bytes, std::string* error = nullptr);
  // PNG or JPEG, told apart by their first bytes, with the same limits.
  static std::optional<Image> Decode(std::span<const uint8_t> bytes, std::string* error = nullptr);
  static std::optional<Image> Decode(std::span<const uint8_t> bytes, const Budget& budget, std::string* error = nullptr);
  static std::optional<Image> LoadPng(const std::filesystem::path& path, std::string* error = nullptr);
  bool SavePng(const std::filesystem::path& path, std::string* error = nullptr) const;

  // This image at most width x height pixels (itself when it already fits): each new pixel is
  // the average of the pixels it covers, weighted by their alpha so that transparent pixels
  // lend no colour.
  Image Downscaled(int width, int height) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba8> pixels_;
};

}  // namespace engine
