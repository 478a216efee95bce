/*
 * Builds samplers as closures that own copies of their parameters, so they outlast the arguments
 * they were made from.
 */
#include "engine/anim/AnimationCurves.h"

#include <algorithm>
#include <cmath>

namespace engine::curves {

AnimationClip::Sampler Constant(const Vector3& value) {
  return [value](float) { return value; };
}

AnimationClip::Sampler Sine(const Vector3& amplitude, float period, float phase, const Vector3& centre) {
  // Keeps the division by p finite for a zero or negative period.
  float p = period > 1e-6f ? period : 1e-6f;
  return [=](float t) { return centre + amplitude * std::sin(2.0f * math::kPi * (t / p + phase)); };
}

AnimationClip::Sampler Keys(std::vector<std::pair<float, Vector3>> keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return [keys = std::move(keys)](float t) -> Vector3 {
    if (keys.empty()) return Vector3(0);
    if (t <= keys.front().first) return keys.front().second;
    if (t >= keys.back().first) return keys.back().second;
    // The returns above leave t strictly between the first and last key, so hi has a left
    // neighbour and is not the end. Keys at 0 and 2 with t = 0.5 give a = 0.25.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const auto& k) { return v < k.first; });
    auto lo = hi - 1;
    float span = hi->first - lo->first;
    float a = span > 0.0f ? (t - lo->first) / span : 1.0f;
    return lo->second + (hi->second - lo->second) * a;
  };
}

}  // namespace engine::curves
