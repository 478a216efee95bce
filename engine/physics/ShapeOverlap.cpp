/*
 * Decides whether two world-space shapes touch. Overlap picks the test by type: two boxes go
 * through separating axes, and any other pair compares a squared distance with a squared radius,
 * which needs no square root. Spheres and capsules are both treated as a segment with a radius, so
 * a single segment-to-box routine serves both against a box.
 */
#include "engine/physics/ShapeOverlap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::physics {

float WorldShape::LowestY() const {
  // Each axis adds its half extent times the size of its y part, whichever way it points, which
  // gives the reach of the lowest corner.
  if (type == ShapeType::Box) return p0.y - (std::fabs(axis[0].y) * half.x + std::fabs(axis[1].y) * half.y + std::fabs(axis[2].y) * half.z);
  return std::min(p0.y, p1.y) - radius;
}

void WorldShape::Translate(const Vector3& d) {
  p0 += d;
  p1 += d;
}

float SegmentSegmentDistanceSq(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1) {
  // Closest points of two segments (Ericson, Real-Time Collision Detection 5.1.9).
  constexpr float kEps = 1e-12f;
  Vector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0.0f, t = 0.0f;
  // Both segments are points, so neither length may be divided by below; the next two branches
  // handle one point each.
  if (a <= kEps && e <= kEps) return glm::dot(r, r);
  if (a <= kEps) {
    t = math::Clamp01(f / e);
  } else {
    float c = glm::dot(d1, r);
    if (e <= kEps) {
      s = math::Clamp01(-c / a);
    } else {
      float b = glm::dot(d1, d2);
      float denom = a * e - b * b;
      // Parallel segments have many closest pairs, so s may start at 0; t and the clamping below
      // then settle the rest.
      s = denom > kEps ? math::Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      // t was found for an unclamped position on the second segment. Once it is pinned to an end,
      // the best s changes and is solved again for that end point.
      if (t < 0.0f) {
        t = 0.0f;
        s = math::Clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = math::Clamp01((b - c) / a);
      }
    }
  }
  Vector3 diff = (p0 + d1 * s) - (q0 + d2 * t);
  return glm::dot(diff, diff);
}

namespace {

// Sums the squared excess beyond the faces, axis by axis; a point inside or on the box gives 0.
float PointBoxDistanceSq(const Vector3& local, const Vector3& half) {
  float d = 0.0f;
  for (int i = 0; i < 3; ++i) {
    float over = std::fabs(local[i]) - half[i];
    if (over > 0.0f) d += over * over;
  }
  return d;
}

}  // namespace

float SegmentBoxDistanceSq(const Vector3& p0, const Vector3& p1, const WorldShape& box) {
  // In box space the squared distance along the segment is a convex, piecewise quadratic
  // function of t whose pieces change where the segment crosses a face plane. Minimise each
  // piece exactly.
  Vector3 a, d;
  for (int i = 0; i < 3; ++i) {
    a[i] = glm::dot(p0 - box.p0, box.axis[i]);
    d[i] = glm::dot(p1 - p0, box.axis[i]);
  }
  // Room for both ends of the segment plus at most six face crossings, two per axis.
  std::array<float, 8> cuts{};
  size_t n = 0;
  cuts[n++] = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0.0f) continue;
    for (float plane : {box.half[i], -box.half[i]}) {
      float t = (plane - a[i]) / d[i];
      if (t > 0.0f && t < 1.0f) cuts[n++] = t;
    }
  }
  cuts[n++] = 1.0f;
  std::sort(cuts.begin(), cuts.begin() + static_cast<long>(n));
  float best = std::min(PointBoxDistanceSq(a, box.half), PointBoxDistanceSq(a + d, box.half));
  for (size_t k = 0; k + 1 < n; ++k) {
    float t0 = cuts[k], t1 = cuts[k + 1];
    if (t1 <= t0) continue;
    // No face plane is crossed inside a piece, so its midpoint tells which axes are outside for
    // the whole piece.
    float tm = 0.5f * (t0 + t1);
    // f(t) = sum over outside axes of (k_i + t d_i)^2 = A t^2 + 2 B t + C
    float A = 0.0f, B = 0.0f;
    for (int i = 0; i < 3; ++i) {
      float x = a[i] + tm * d[i];
      float k0;
      if (x > box.half[i])
        k0 = a[i] - box.half[i];
      else if (x < -box.half[i])
        k0 = a[i] + box.half[i];
      else
        continue;
      A += d[i] * d[i];
      B += k0 * d[i];
    }
    // A is 0 when the distance is constant over the piece, so any t will do. For a box of half
    // size 1 and a segment from (-3, 2, 0) to (3, 2, 0), the cuts are 0, 1/3, 2/3 and 1; the
    // middle piece has only y outside, with d.y = 0, and gives 1.
    float t = A > 0.0f ? math::Clamp(-B / A, t0, t1) : tm;
    best = std::min(best, PointBoxDistanceSq(a + d * t, box.half));
    if (best == 0.0f) break;
  }
  return best;
}

bool BoxBoxOverlap(const WorldShape& a, const WorldShape& b) {
  // Separating axes: 3 + 3 face normals, 9 edge cross products (Ericson 4.4.1). The epsilon keeps
  // near-parallel edge axes from reporting a false separation.
  constexpr float kEps = 1e-6f;
  float R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // R holds b's axes in a's frame, so every test below works from these dot products and no
      // axis is built in world space.
      R[i][j] = glm::dot(a.axis[i], b.axis[j]);
      AbsR[i][j] = std::fabs(R[i][j]) + kEps;
    }
  Vector3 tw = b.p0 - a.p0;
  float t[3] = {glm::dot(tw, a.axis[0]), glm::dot(tw, a.axis[1]), glm::dot(tw, a.axis[2])};
  const Vector3& ea = a.half;
  const Vector3& eb = b.half;
  float ra, rb;
  for (int i = 0; i < 3; ++i) {
    ra = ea[i];
    rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
    // A strict comparison: boxes whose projections just meet are not separated, so touching
    // counts.
    if (std::fabs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
    rb = eb[j];
    if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {
    // The axis tested is a's axis i crossed with b's axis j. It is perpendicular to both, so only
    // the other two extents of each box contribute to the radii.
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
      rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
      if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
  bool aBox = a.type == ShapeType::Box, bBox = b.type == ShapeType::Box;
  if (aBox && bBox) return BoxBoxOverlap(a, b);
  if (aBox || bBox) {
    const WorldShape& box = aBox ? a : b;
    const WorldShape& round = aBox ? b : a;
    // A sphere has p0 equal to p1, so its segment is a point and the same call covers it.
    return SegmentBoxDistanceSq(round.p0, round.p1, box) <= round.radius * round.radius;
  }
  float r = a.radius + b.radius;
  if (a.type == ShapeType::Sphere && b.type == ShapeType::Sphere) {
    Vector3 d = a.p0 - b.p0;
    // Radii 1 and 2 with centres 3 apart give 9 <= 9, which is an overlap.
    return glm::dot(d, d) <= r * r;
  }
  return SegmentSegmentDistanceSq(a.p0, a.p1, b.p0, b.p1) <= r * r;
}

}  // namespace engine::physics
