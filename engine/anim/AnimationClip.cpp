/*
 * Builds clips by chained calls and turns channel functions into key tables. Bake fixes one key
 * spacing for the whole clip and fills the tables of the channels present; a channel added
 * afterwards is baked on arrival with that spacing. This lets one key position serve every
 * channel.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationClip::AnimationClip(std::string_view name, float length) : name_(name), length_(std::max(length, 1e-3f)) {}

AnimationClip& AnimationClip::Animate(std::string_view path, AnimatedProperty property, Sampler sample) {
  if (!sample) return *this;
  channels_.push_back({std::string(path), property, std::move(sample), {}, {}});
  if (baked()) BakeChannel(channels_.back());
  return *this;
}

AnimationClip& AnimationClip::Bake(float keysPerSecond) {
  // Written as a negation so that NaN is refused too.
  if (!(keysPerSecond > 0.0f)) return *this;
  // Rounding up keeps at least the requested rate: 1.01 s at 60 gives 61 spans, hence 62 keys.
  keySpans_ = static_cast<size_t>(std::max(1.0f, std::ceil(length_ * keysPerSecond)));
  keyRate_ = static_cast<float>(keySpans_) / length_;
  for (Channel& ch : channels_) BakeChannel(ch);
  return *this;
}

void AnimationClip::BakeChannel(Channel& ch) const {
  ch.offsets.clear();
  ch.turns.clear();
  for (size_t k = 0; k <= keySpans_; ++k) {
    // The last key at the length itself, not at a rounded step.
    const float t = k == keySpans_ ? length_ : static_cast<float>(k) / keyRate_;
    if (ch.property != AnimatedProperty::LocalRotation) {
      ch.offsets.push_back(ch.sample(t));
      continue;
    }
    Quaternion q = math::Euler(ch.sample(t));
    // Neighbours in one hemisphere, so that interpolating needs no sign test.
    if (!ch.turns.empty() && glm::dot(ch.turns.back(), q) < 0.0f) q = -q;
    ch.turns.push_back(q);
  }
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string_view functionName) {
  AnimationEvent e{math::Clamp01(normalizedTime), std::string(functionName)};
  // An event goes after those with an equal time, so ties keep the order they were added in.
  auto at = std::upper_bound(events_.begin(), events_.end(), e.time, [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(at, std::move(e));
  return *this;
}

}  // namespace engine
