#pragma once
// A texture: an RGBA8 image on the CPU (which code may draw into) and its GL copy, uploaded
// lazily on first use in a context and again after Apply(). Works without GL: the image is
// always there, the upload simply never happens headless. Shared through shared_ptr.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/GL.h"
#include "engine/render/Image.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
 public:
  Texture(int width, int height, Color fill = Color::Clear());
  explicit Texture(Image image);
  // A texture whose pixels `paint` draws (width x height of them) the first time they are
  // read or uploaded: one that is never shown (every texture of a headless run) is never drawn.
  Texture(int width, int height, std::function<Image()> paint);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // PNG loading with Image's limits; null (and a reason) when refused.
  static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& path, std::string* error = nullptr);

  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Clamp;

  int width() const { return paint_ ? width_ : image_.width(); }
  int height() const { return paint_ ? height_ : image_.height(); }
  Image& image() { return Painted(); }
  const Image& image() const { return Painted(); }
  Color GetPixel(int x, int y) const { return Painted().At(x, y).ToColor(); }
  // Pixel writes reach the GPU at the next Apply().
  void SetPixel(int x, int y, const Color& c) { Painted().Set(x, y, Rgba8::From(c)); }
  bool painted() const { return !paint_; }
  void Apply() { ++revision_; }

  // The GL texture name in the current context, uploading first if needed. 0 without a context.
  GLuint glHandle();
  void Bind(int unit);

 private:
  Image& Painted() const {
    if (paint_) Paint();
    return image_;
  }
  void Paint() const;

  mutable Image image_;
  mutable std::function<Image()> paint_;  // set until the pixels are drawn
  int width_ = 0, height_ = 0;            // while they are not
  uint64_t revision_ = 1;
  uint64_t uploaded_ = 0;
  uint32_t epoch_ = 0;
  GLuint handle_ = 0;
  FilterMode uploadedFilter_ = FilterMode::Bilinear;
  WrapMode uploadedWrap_ = WrapMode::Clamp;
};

}  // namespace engine
