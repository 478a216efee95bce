#pragma once
// Ready-made samplers for procedural clips. Sampling never allocates.
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine::curves {

AnimationClip::Sampler Constant(const Vector3& value);
// centre + amplitude × sin(2π (t / period + phase)), per axis.
AnimationClip::Sampler Sine(const Vector3& amplitude, float period, float phase = 0.0f, const Vector3& centre = Vector3(0));
// Linear between keys of (seconds, value), held flat before the first and after the last.
// Keys are sorted by time here; an empty list samples as zero.
AnimationClip::Sampler Keys(std::vector<std::pair<float, Vector3>> keys);

}  // namespace engine::curves
