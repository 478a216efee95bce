#pragma once
// A CPU image of RGBA8 pixels. Row 0 is the bottom row (as in GL and in texture
// coordinates); PNG files are flipped on the way in and out.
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
  static std::optional<Image> LoadPng(const std::filesystem::path& path, std::string* error = nullptr);
  bool SavePng(const std::filesystem::path& path, std::string* error = nullptr) const;

 private:
  static std::optional<Image> DecodeChecked(std::span<const uint8_t> bytes, const char* format, std::string* error);
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba8> pixels_;
};

}  // namespace engine
