#pragma once
// SplinePath: a smooth curve through waypoints, walked by distance along it.
//
// The curve is a centripetal Catmull-Rom spline: it passes through every waypoint, rounds the
// corners between them, and never loops or cusps within a segment however unevenly the
// waypoints are spaced. The ends continue straight through the first and last waypoints.
// Distances are arc lengths: a table per segment (measured by Gauss quadrature) finds the spot,
// then Newton steps refine it, so equal distances mean equal lengths of curve.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SplinePath {
 public:
  SplinePath() = default;
  // Consecutive repeats (closer than 1e-5) are dropped.
  explicit SplinePath(std::vector<Vector3> waypoints, int samplesPerSegment = 16);
  void SetWaypoints(std::vector<Vector3> waypoints, int samplesPerSegment = 16);

  const std::vector<Vector3>& waypoints() const { return points_; }
  // False when there are no waypoints at all.
  bool valid() const { return !points_.empty(); }
  float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }

  // Distances outside [0, length] are clamped. A path without waypoints answers the origin.
  Vector3 PointAt(float distance) const;
  // Unit direction of travel; +z for a path without length.
  Vector3 TangentAt(float distance) const;
  // Distance along the path at which it passes waypoint i (after repeats were dropped).
  float DistanceAtWaypoint(size_t i) const;

 private:
  struct Cubic {
    Vector3 a, b, c, d;  // p(u) = ((a u + b) u + c) u + d, u in [0, 1]
    Vector3 At(float u) const { return ((a * u + b) * u + c) * u + d; }
    Vector3 Derivative(float u) const { return (3.0f * a * u + 2.0f * b) * u + c; }
    float Length(float u0, float u1) const;
  };
  // Segment and parameter at a distance.
  void Locate(float distance, size_t& segment, float& u) const;

  std::vector<Vector3> points_;
  std::vector<Cubic> segments_;
  int samples_ = 16;
  std::vector<float> cumulative_;  // distance at each table sample; segments_.size() * samples_ + 1 entries
};

}  // namespace engine
