#pragma once
// An RGBA8 picture drawn on the CPU with anti-aliased shapes, used to make sprites in code.
// Coordinates are in pixels with y up (row 0 is the bottom), matching texture coordinates.
// Every shape is blended over what is there ("over" compositing, straight alpha).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Image;
}  // namespace engine

namespace engine::ui {

class Pixmap {
 public:
  Pixmap() = default;
  Pixmap(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  Color At(int x, int y) const;
  // The same pixels as the renderer's image type (for a Texture).
  engine::Image ToImage() const;
  // FNV-1a of the pixels, for determinism checks.
  uint64_t Hash() const;

  void Clear(const Color& c = Color::Clear());
  void FillCircle(Vector2 centre, float radius, const Color& c);
  void FillEllipse(Vector2 centre, Vector2 radii, const Color& c);
  void Ring(Vector2 centre, float radius, float thickness, const Color& c);
  void FillRoundedRect(Vector2 min, Vector2 max, float radius, const Color& c);
  // Rounded rect shaded from `bottom` to `top`.
  void FillRoundedRectGradient(Vector2 min, Vector2 max, float radius, const Color& bottom, const Color& top);
  void StrokeRoundedRect(Vector2 min, Vector2 max, float radius, float thickness, const Color& c);
  // A closed polygon (any winding; even-odd fill).
  void FillPolygon(const std::vector<Vector2>& points, const Color& c);
  // A line with round ends.
  void Line(Vector2 a, Vector2 b, float thickness, const Color& c);
  static std::vector<Vector2> StarPoints(Vector2 centre, float outer, float inner, int points, float rotationDeg = 90.0f);

 private:
  // Blends c over each pixel of the box with the coverage given by a signed distance (< 0 inside).
  template <class Sdf>
  void Shade(Vector2 lo, Vector2 hi, const Sdf& sdf, const Color& c);
  template <class Sdf, class Col>
  void ShadeWith(Vector2 lo, Vector2 hi, const Sdf& sdf, const Col& colourAt);
  void Blend(int x, int y, const Color& c, float coverage);

  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine::ui
