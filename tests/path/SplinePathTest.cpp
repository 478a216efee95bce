#include <gtest/gtest.h>

#include <cmath>

#include "engine/path/SplinePath.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

float AngleBetween(const Vector3& a, const Vector3& b) {
  return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)) * math::kRad2Deg;
}

// Arc length of the curve measured the slow way, by many tiny chords.
float ChordLength(const SplinePath& p, float from, float to, int steps) {
  float sum = 0.0f;
  Vector3 prev = p.PointAt(from);
  for (int i = 1; i <= steps; ++i) {
    Vector3 q = p.PointAt(from + (to - from) * i / steps);
    sum += glm::length(q - prev);
    prev = q;
  }
  return sum;
}

TEST(SplinePath, UnevenWaypointsOnALineAreWalkedAtAnEvenPace) {
  // Spaced 1, 4, 1 apart: a spline parameter would race through the long span; distance must not.
  SplinePath p({{0, 0, 0}, {1, 0, 0}, {5, 0, 0}, {6, 0, 0}});
  EXPECT_NEAR(p.length(), 6.0f, 1e-4f);
  for (float d = 0.0f; d <= 6.0f; d += 0.25f) {
    ExpectNear(p.PointAt(d), {d, 0, 0}, 1e-3f);
    ExpectNear(p.TangentAt(d), {1, 0, 0}, 1e-4f);
  }
  EXPECT_NEAR(p.DistanceAtWaypoint(2), 5.0f, 1e-4f);
}

TEST(SplinePath, CircleThroughWaypointsKeepsItsRadiusAndLength) {
  std::vector<Vector3> pts;
  const float r = 2.0f;
  for (int i = 0; i <= 12; ++i) {
    float a = i * math::kPi / 12.0f;  // half a circle, a waypoint every 15 degrees
    pts.push_back({r * std::cos(a), 0.0f, r * std::sin(a)});
  }
  SplinePath p(pts);
  EXPECT_NEAR(p.length(), math::kPi * r, math::kPi * r * 0.005f);
  EXPECT_NEAR(p.length(), ChordLength(p, 0.0f, p.length(), 4000), 1e-3f);
  // Away from the ends (which leave straight along their chords) the curve hugs the circle.
  const float from = p.DistanceAtWaypoint(1), to = p.DistanceAtWaypoint(pts.size() - 2);
  for (int i = 0; i <= 100; ++i) {
    float d = from + (to - from) * i / 100.0f;
    Vector3 q = p.PointAt(d);
    EXPECT_NEAR(glm::length(q), r, r * 0.001f);
    EXPECT_NEAR(glm::dot(p.TangentAt(d), glm::normalize(q)), 0.0f, 0.005f);  // tangent ⟂ radius
  }
  // Equal distances are equal lengths of curve, wherever they are taken.
  for (float d = 0.0f; d + 0.5f <= p.length(); d += 0.37f) EXPECT_NEAR(ChordLength(p, d, d + 0.5f, 200), 0.5f, 1e-3f);
  for (size_t i = 0; i < pts.size(); ++i) ExpectNear(p.PointAt(p.DistanceAtWaypoint(i)), pts[i], 1e-4f);
}

TEST(SplinePath, CornersAreRounded) {
  SplinePath p({{0, 0, 0}, {0, 0, 5}, {5, 0, 5}});
  float corner = p.DistanceAtWaypoint(1);
  ExpectNear(p.PointAt(corner), {0, 0, 5}, 1e-4f);
  // Through the corner the direction turns smoothly, halfway between the legs at the waypoint.
  EXPECT_LT(AngleBetween(p.TangentAt(corner - 0.001f), p.TangentAt(corner + 0.001f)), 0.5f);
  EXPECT_NEAR(AngleBetween(p.TangentAt(corner), {1, 0, 1}), 0.0f, 1.0f);
  float maxStep = 0.0f;
  for (float d = 0.05f; d <= p.length(); d += 0.05f) maxStep = std::max(maxStep, AngleBetween(p.TangentAt(d - 0.05f), p.TangentAt(d)));
  EXPECT_LT(maxStep, 5.0f);
  // The ends leave straight along the first and last legs.
  ExpectNear(p.TangentAt(0.0f), {0, 0, 1}, 1e-3f);
  ExpectNear(p.TangentAt(p.length()), {1, 0, 0}, 1e-3f);
}

TEST(SplinePath, DegenerateInputs) {
  SplinePath none;
  EXPECT_FALSE(none.valid());
  EXPECT_EQ(none.length(), 0.0f);
  ExpectNear(none.PointAt(3.0f), {0, 0, 0}, 0.0f);
  ExpectNear(none.TangentAt(3.0f), {0, 0, 1}, 0.0f);

  SplinePath one({{1, 2, 3}, {1, 2, 3}});
  EXPECT_TRUE(one.valid());
  EXPECT_EQ(one.waypoints().size(), 1u);
  EXPECT_EQ(one.length(), 0.0f);
  ExpectNear(one.PointAt(1.0f), {1, 2, 3}, 0.0f);

  // Repeats and non-finite points are dropped; distances are clamped to the path.
  SplinePath p({{0, 0, 0}, {0, 0, 0}, {0, 0, 2}, {NAN, 0, 0}, {0, 0, 2}, {0, 0, 4}});
  EXPECT_EQ(p.waypoints().size(), 3u);
  EXPECT_NEAR(p.length(), 4.0f, 1e-4f);
  ExpectNear(p.PointAt(-1.0f), {0, 0, 0}, 1e-5f);
  ExpectNear(p.PointAt(99.0f), {0, 0, 4}, 1e-5f);
}

}  // namespace
