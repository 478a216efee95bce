#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimationClip::AnimationClip(std::string_view name, float length) : name_(name), length_(std::max(length, 1e-3f)) {}

AnimationClip& AnimationClip::Animate(std::string_view path, AnimatedProperty property, Sampler sample) {
  if (sample) channels_.push_back({std::string(path), property, std::move(sample)});
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string_view functionName) {
  AnimationEvent e{math::Clamp01(normalizedTime), std::string(functionName)};
  auto at = std::upper_bound(events_.begin(), events_.end(), e.time, [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(at, std::move(e));
  return *this;
}

}  // namespace engine
