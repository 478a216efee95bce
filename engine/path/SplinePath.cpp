/*
 * Turns waypoints into one cubic per gap and a running table of arc lengths, then answers queries
 * by distance. SetWaypoints rebuilds points, cubics and table together, since Locate finds both
 * segment and parameter from a table index alone. PointAt and TangentAt handle paths without
 * segments themselves before they call Locate.
 */
#include "engine/path/SplinePath.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Five-point Gauss-Legendre on [-1, 1].
constexpr float kNodes[5] = {-0.9061798459f, -0.5384693101f, 0.0f, 0.5384693101f, 0.9061798459f};
// The weights add up to 2, the width of [-1, 1], so Length multiplies the sum by half the width of
// its own range.
constexpr float kWeights[5] = {0.2369268851f, 0.4786286705f, 0.5688888889f, 0.4786286705f, 0.2369268851f};

// The square root makes the spline centripetal: points 4 apart get a knot step of 2.
float KnotStep(const Vector3& a, const Vector3& b) { return std::sqrt(glm::length(b - a)); }

}  // namespace

float SplinePath::Cubic::Length(float u0, float u1) const {
  float half = 0.5f * (u1 - u0), mid = 0.5f * (u0 + u1), sum = 0.0f;
  for (int i = 0; i < 5; ++i) sum += kWeights[i] * glm::length(Derivative(mid + half * kNodes[i]));
  return sum * half;
}

SplinePath::SplinePath(std::vector<Vector3> waypoints, int samplesPerSegment) { SetWaypoints(std::move(waypoints), samplesPerSegment); }

void SplinePath::SetWaypoints(std::vector<Vector3> waypoints, int samplesPerSegment) {
  samples_ = std::max(samplesPerSegment, 1);
  points_.clear();
  segments_.clear();
  cumulative_.clear();
  for (const Vector3& p : waypoints) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
    // Compared with the last point kept, so every segment has a nonzero chord; the division by t12
    // and the fallback in TangentAt rely on it.
    if (points_.empty() || glm::length(p - points_.back()) > 1e-5f) points_.push_back(p);
  }
  if (points_.empty()) return;
  // The leading zero gives a single waypoint a length of 0 and puts the start of table interval j
  // at entry j.
  cumulative_.push_back(0.0f);
  const size_t n = points_.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    const Vector3 p1 = points_[i], p2 = points_[i + 1];
    // A missing neighbour is mirrored through the end point: with p1 at 0 and p2 at 4, p0 is -4.
    const Vector3 p0 = i > 0 ? points_[i - 1] : 2.0f * p1 - p2;
    const Vector3 p3 = i + 2 < n ? points_[i + 2] : 2.0f * p2 - p1;
    const float t01 = KnotStep(p0, p1), t12 = KnotStep(p1, p2), t23 = KnotStep(p2, p3);
    // Tangents of the centripetal spline, scaled to this segment's parameter range.
    Vector3 m1 = p2 - p1, m2 = p2 - p1;
    if (t01 > 1e-6f) m1 = ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12) + (p2 - p1) / t12) * t12;
    if (t23 > 1e-6f) m2 = ((p2 - p1) / t12 - (p3 - p1) / (t12 + t23) + (p3 - p2) / t23) * t12;
    // Hermite form: u = 0 gives p1 with slope m1, u = 1 gives p2 with slope m2, so neighbouring
    // segments meet at the waypoint.
    segments_.push_back({2.0f * p1 - 2.0f * p2 + m1 + m2, -3.0f * p1 + 3.0f * p2 - 2.0f * m1 - m2, m1, p1});
    const Cubic& c = segments_.back();
    for (int k = 0; k < samples_; ++k) {
      float u0 = static_cast<float>(k) / samples_, u1 = static_cast<float>(k + 1) / samples_;
      cumulative_.push_back(cumulative_.back() + c.Length(u0, u1));
    }
  }
}

// Needs at least one segment, otherwise the index of the last interval would wrap around.
void SplinePath::Locate(float distance, size_t& segment, float& u) const {
  const float total = length();
  distance = std::clamp(distance, 0.0f, total);
  // The last sample at or before the distance.
  auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
  size_t j = static_cast<size_t>(std::max<std::ptrdiff_t>(it - cumulative_.begin() - 1, 0));
  const size_t last = segments_.size() * static_cast<size_t>(samples_) - 1;
  // The full length lands on the final entry, which starts no interval. With 2 segments of 16
  // samples, 32 becomes 31: segment 1, u0 = 0.9375.
  j = std::min(j, last);
  segment = j / static_cast<size_t>(samples_);
  const float step = 1.0f / samples_;
  const float u0 = static_cast<float>(j % static_cast<size_t>(samples_)) * step, u1 = u0 + step;
  const float span = cumulative_[j + 1] - cumulative_[j];
  float guess = span > 0.0f ? u0 + (distance - cumulative_[j]) / span * step : u0;
  const Cubic& c = segments_[segment];
  for (int iter = 0; iter < 3; ++iter) {
    float speed = glm::length(c.Derivative(guess));
    if (speed < 1e-8f) break;
    // Newton step: the length error divided by the speed, which is the rate at which length grows
    // with u. The clamp keeps it inside the table interval.
    float err = cumulative_[j] + c.Length(u0, guess) - distance;
    const float next = std::clamp(guess - err / speed, u0, u1);
    if (next == guess) break;  // settled: further steps would repeat this one exactly
    guess = next;
  }
  u = guess;
}

Vector3 SplinePath::PointAt(float distance) const {
  if (points_.empty()) return Vector3(0.0f);
  if (segments_.empty()) return points_.front();
  size_t s;
  float u;
  Locate(distance, s, u);
  return segments_[s].At(u);
}

Vector3 SplinePath::TangentAt(float distance) const {
  if (segments_.empty()) return Vector3(0, 0, 1);
  size_t s;
  float u;
  Locate(distance, s, u);
  Vector3 d = segments_[s].Derivative(u);
  float len = glm::length(d);
  if (len > 1e-8f) return d / len;
  Vector3 chord = points_[s + 1] - points_[s];
  return chord / glm::length(chord);
}

float SplinePath::DistanceAtWaypoint(size_t i) const {
  if (cumulative_.empty()) return 0.0f;
  // Waypoint i starts segment i, so with 16 samples waypoint 2 is entry 32. An index past the end
  // gives the whole length.
  size_t j = std::min(i, segments_.size()) * static_cast<size_t>(samples_);
  return cumulative_[j];
}

}  // namespace engine
