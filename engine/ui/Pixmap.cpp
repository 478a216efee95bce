/*
 * Rasterises shapes into a byte buffer by signed distance. Most shapes give a bounding box and a
 * distance function to Shade or ShadeWith, which sample it at pixel centres and turn it into
 * coverage; FillPolygon walks the rows itself to the same end. Both routes finish in Blend, which
 * composites the colour over the stored pixel. The loops are clipped to the picture first, so
 * shapes may reach outside it.
 */
#include "engine/ui/Pixmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Image.h"

namespace engine::ui {

namespace {

// Measures the distance to a box shrunk by r on every side, then takes r off again, which rounds
// the corners. The length term counts outside the shrunk box, the min term inside it. The radius
// is limited to the smaller half extent, so an oversized one gives a pill shape.
float RoundedBoxSdf(Vector2 p, Vector2 centre, Vector2 half, float r) {
  r = std::min(r, std::min(half.x, half.y));
  Vector2 q = glm::abs(p - centre) - half + Vector2(r);
  return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // Clamping the projection makes points past an end measure to that end, which gives Line its
  // round caps. A segment of zero length uses a itself instead of dividing by zero.
  float t = len2 > 0 ? math::Clamp01(glm::dot(p - a, ab) / len2) : 0.0f;
  return glm::length(p - (a + ab * t));
}

uint8_t ToByte(float v) {
  // lround of a value in [0, 255], without the library call: p + 0.5 is exact in double.
  const float p = math::Clamp01(v) * 255.0f;
  // Written as a negated test because not-a-number fails every comparison; p < 0 would let it
  // through to the cast.
  if (!(p >= 0.0f)) return 0;  // not a number
  return static_cast<uint8_t>(static_cast<int>(static_cast<double>(p) + 0.5));
}

}  // namespace

Pixmap::Pixmap(int width, int height) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  // Widened before multiplying, so the product is not computed in int.
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

Color Pixmap::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return Color::Bytes(p[0], p[1], p[2], p[3]);
}

engine::Image Pixmap::ToImage() const {
  engine::Image img(width_, height_);
  static_assert(sizeof(Rgba8) == 4);
  if (!pixels_.empty()) std::memcpy(img.pixels().data(), pixels_.data(), pixels_.size());
  return img;
}

uint64_t Pixmap::Hash() const {
  uint64_t h = 1469598103934665603ull;
  // Only the bytes count, not the dimensions: cleared pictures of 2x8 and 4x4 hash alike.
  for (uint8_t b : pixels_) h = (h ^ b) * 1099511628211ull;
  return h;
}

void Pixmap::Clear(const Color& c) {
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = ToByte(c.r);
    pixels_[i + 1] = ToByte(c.g);
    pixels_[i + 2] = ToByte(c.b);
    pixels_[i + 3] = ToByte(c.a);
  }
}

// The pixel index is not checked here, so callers must pass x and y inside the picture.
void Pixmap::Blend(int x, int y, const Color& c, float coverage) {
  float a = math::Clamp01(c.a * coverage);
  if (a <= 0) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  float da = p[3] / 255.0f;
  float oa = a + da * (1 - a);
  // Dividing by the resulting alpha turns the weighted sum back into straight alpha.
  // Half-transparent red over opaque blue gives oa = 0.5 + 1 * 0.5 = 1, with red and blue both
  // 0.5.
  auto mix = [&](float src, uint8_t dst) { return oa > 0 ? (src * a + dst / 255.0f * da * (1 - a)) / oa : 0.0f; };
  p[0] = ToByte(mix(c.r, p[0]));
  p[1] = ToByte(mix(c.g, p[1]));
  p[2] = ToByte(mix(c.b, p[2]));
  p[3] = ToByte(oa);
}

template <class Sdf, class Col>
void Pixmap::ShadeWith(Vector2 lo, Vector2 hi, const Sdf& sdf, const Col& colourAt) {
  // The extra pixel around the box leaves room for the soft edge, which reaches half a pixel
  // beyond the outline.
  int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - 1), y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - 1);
  int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(hi.x)) + 1), y1 = std::min(height_ - 1, static_cast<int>(std::ceil(hi.y)) + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      Vector2 p{x + 0.5f, y + 0.5f};
      // Coverage falls from 1 to 0 across one pixel centred on the outline: a distance of -0.25
      // gives 0.75, 0 gives 0.5, and 0.5 gives nothing.
      float cov = math::Clamp01(0.5f - sdf(p));
      if (cov > 0) Blend(x, y, colourAt(p), cov);
    }
}

template <class Sdf>
void Pixmap::Shade(Vector2 lo, Vector2 hi, const Sdf& sdf, const Color& c) {
  ShadeWith(lo, hi, sdf, [&c](Vector2) { return c; });
}

void Pixmap::FillCircle(Vector2 o, float r, const Color& c) {
  Shade(o - Vector2(r), o + Vector2(r), [&](Vector2 p) { return glm::length(p - o) - r; }, c);
}

void Pixmap::FillEllipse(Vector2 o, Vector2 radii, const Color& c) {
  // Scaling by the smaller radius makes the distance exact along the short axis and understates it
  // along the long one: with radii 20 and 10, one pixel past the long end reads as 0.5.
  float k = std::min(radii.x, radii.y);
  // Distance approximated in the scaled space (exact enough for icons).
  Shade(o - radii, o + radii, [&](Vector2 p) { return (glm::length((p - o) / radii) - 1.0f) * k; }, c);
}

void Pixmap::Ring(Vector2 o, float r, float t, const Color& c) {
  // The band is centred on r: radius 10 and thickness 4 cover 8 to 12.
  Shade(o - Vector2(r + t), o + Vector2(r + t), [&](Vector2 p) { return std::fabs(glm::length(p - o) - r) - t * 0.5f; }, c);
}

void Pixmap::FillRoundedRect(Vector2 lo, Vector2 hi, float r, const Color& c) {
  Vector2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  Shade(lo, hi, [&](Vector2 p) { return RoundedBoxSdf(p, centre, half, r); }, c);
}

void Pixmap::FillRoundedRectGradient(Vector2 lo, Vector2 hi, float r, const Color& bottom, const Color& top) {
  Vector2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  ShadeWith(lo, hi, [&](Vector2 p) { return RoundedBoxSdf(p, centre, half, r); },
            [&](Vector2 p) { return Lerp(bottom, top, math::InverseLerp(lo.y, hi.y, p.y)); });
}

void Pixmap::StrokeRoundedRect(Vector2 lo, Vector2 hi, float r, float t, const Color& c) {
  Vector2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  // The max keeps what is inside the shape but no deeper than t, so the stroke lies wholly within
  // lo and hi.
  Shade(lo, hi, [&](Vector2 p) { float d = RoundedBoxSdf(p, centre, half, r); return std::max(d, -d - t); }, c);
}

void Pixmap::FillPolygon(const std::vector<Vector2>& pts, const Color& c) {
  if (pts.size() < 3) return;
  Vector2 lo = pts[0], hi = pts[0];
  for (Vector2 p : pts) lo = glm::min(lo, p), hi = glm::max(hi, p);
  // The same picture as shading every pixel of the box with the polygon's signed distance, but
  // row by row: the even-odd test from the row's crossings, and the distance only from the
  // edges within a pixel, since coverage is all or nothing half a pixel from the outline.
  const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - 1), y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - 1);
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(hi.x)) + 1), y1 = std::min(height_ - 1, static_cast<int>(std::ceil(hi.y)) + 1);
  const size_t n = pts.size();
  std::vector<float> crossings;
  std::vector<size_t> nearEdges;  // by the index of the edge's end point; it starts at the one before
  for (int y = y0; y <= y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    crossings.clear();
    nearEdges.clear();
    // j trails i and starts at the last point, so the closing edge is included.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      // Applying the same strict test to both ends skips horizontal edges, so the divisor is never
      // zero, and keeps a row's crossing count even when a vertex lies exactly on it.
      if ((pts[i].y > py) != (pts[j].y > py)) crossings.push_back((pts[j].x - pts[i].x) * (py - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x);
      if (py >= std::min(pts[i].y, pts[j].y) - 1.0f && py <= std::max(pts[i].y, pts[j].y) + 1.0f) nearEdges.push_back(i);
    }
    std::sort(crossings.begin(), crossings.end());
    size_t passed = 0;  // crossings at or left of the pixel's centre
    for (int x = x0; x <= x1; ++x) {
      const Vector2 p{static_cast<float>(x) + 0.5f, py};
      while (passed < crossings.size() && crossings[passed] <= p.x) ++passed;
      // An odd number of crossings to the right means inside: with crossings at 2, 5, 8 and 9, a
      // centre at 5.5 has two left and lies in the gap.
      const bool inside = (crossings.size() - passed) % 2 == 1;
      float d = 1.0f;  // no edge within a pixel: as good as far
      for (size_t i : nearEdges) {
        const Vector2 a = pts[i == 0 ? n - 1 : i - 1], b = pts[i];
        // Such an edge is more than a pixel away and could not lower d, which starts at 1.
        if (p.x < std::min(a.x, b.x) - 1.0f || p.x > std::max(a.x, b.x) + 1.0f) continue;
        d = std::min(d, SegmentDistance(p, a, b));
      }
      const float cov = math::Clamp01(0.5f - (inside ? -d : d));
      if (cov > 0) Blend(x, y, c, cov);
    }
  }
}

void Pixmap::Line(Vector2 a, Vector2 b, float t, const Color& c) {
  Vector2 pad(t);
  Shade(glm::min(a, b) - pad, glm::max(a, b) + pad, [&](Vector2 p) { return SegmentDistance(p, a, b) - t * 0.5f; }, c);
}

// Alternates outer and inner radius every 180 / n degrees, beginning with an outer tip at
// rotationDeg: n = 5 gives ten points 36 degrees apart, in the order FillPolygon takes them.
std::vector<Vector2> Pixmap::StarPoints(Vector2 o, float outer, float inner, int n, float rotationDeg) {
  std::vector<Vector2> pts;
  for (int i = 0; i < n * 2; ++i) {
    float a = (rotationDeg + 180.0f * static_cast<float>(i) / static_cast<float>(n)) * math::kDeg2Rad;
    float r = i % 2 == 0 ? outer : inner;
    pts.push_back(o + Vector2(std::cos(a), std::sin(a)) * r);
  }
  return pts;
}

}  // namespace engine::ui
