// A filled polygon must be exactly the picture of its signed distance shaded at every pixel of
// its box: the fill may skip work, never change a pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/Pixmap.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::Pixmap;

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// White at full opacity over a clear picture leaves the coverage in the alpha byte: this is the
// byte each pixel must get, from the distance to the nearest of all edges and the even-odd rule.
uint8_t ReferenceAlpha(const std::vector<Vector2>& pts, int x, int y) {
  Vector2 p{x + 0.5f, y + 0.5f};
  float d = 1e9f;
  bool inside = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
    if ((pts[i].y > p.y) != (pts[j].y > p.y) && p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
      inside = !inside;
  }
  const float cov = std::clamp(0.5f - (inside ? -d : d), 0.0f, 1.0f);
  return static_cast<uint8_t>(std::lround(cov * 255.0f));
}

void ExpectSameAsReference(const std::vector<Vector2>& pts, const char* what) {
  Pixmap pic(96, 80);
  pic.FillPolygon(pts, Color::White());
  int wrong = 0;
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x) {
      const uint8_t got = pic.pixels()[(static_cast<size_t>(y) * pic.width() + x) * 4 + 3];
      if (got != ReferenceAlpha(pts, x, y) && ++wrong <= 3) ADD_FAILURE() << what << ": pixel " << x << "," << y << " has alpha " << int(got);
    }
  EXPECT_EQ(wrong, 0) << what;
}

}  // namespace

TEST(PixmapPolygon, FillIsThePerPixelDistancePictureExactly) {
  // A wheel wedge with an arc of many points, a star, a sliver, a shape hanging off the picture,
  // a bow tie (self-crossing: even-odd), and random concave outlines.
  std::vector<Vector2> wedge{{48, 40}};
  for (int k = 0; k <= 40; ++k) {
    const float a = 0.1f + 0.8f * static_cast<float>(k) / 40.0f;
    wedge.push_back(Vector2(48, 40) + 38.0f * Vector2(std::cos(a), std::sin(a)));
  }
  ExpectSameAsReference(wedge, "wedge");
  ExpectSameAsReference(Pixmap::StarPoints({40, 40}, 30, 12, 5), "star");
  ExpectSameAsReference({{5, 5}, {90, 8.3f}, {6, 6.1f}}, "sliver");
  ExpectSameAsReference({{-20, 10}, {70, -15}, {110, 60}, {30, 95}}, "off the picture");
  ExpectSameAsReference({{10, 10}, {80, 70}, {80, 10}, {10, 70}}, "bow tie");
  engine::Random rng(11);
  for (int shape = 0; shape < 6; ++shape) {
    std::vector<Vector2> pts;
    const int n = 3 + shape * 4;
    for (int k = 0; k < n; ++k) {
      const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(n);
      const float r = rng.Range(8.0f, 36.0f);
      pts.push_back(Vector2(48.3f, 40.7f) + r * Vector2(std::cos(a), std::sin(a)));
    }
    ExpectSameAsReference(pts, "random outline");
  }
}
