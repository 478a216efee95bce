#pragma once
// A procedural clip: a length and, per channel, a function of clip time (seconds) to an offset
// of one transform property, plus animation events. Channels address transforms by name or
// path below the animator's object ("" = the object itself). Offsets are relative to the rest
// pose the animator captures when it binds: positions add to it, rotations (Euler degrees)
// turn it, scales multiply it. Clips are shared, immutable data once given to a controller.
// A baked clip reads its channels from tables instead of calling their functions (see Bake).
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Math.h"

namespace engine {

enum class AnimatedProperty { LocalPosition, LocalRotation, LocalScale };

class AnimationClip {
 public:
  using Sampler = std::function<Vector3(float seconds)>;
  struct Channel {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    Sampler sample;
    // Filled by Bake: evenly spaced keys from 0 to the clip's length, one table per property kind.
    std::vector<Vector3> offsets;
    std::vector<Quaternion> turns;
  };

  // A length below 1 ms is raised to 1 ms (time is measured in passes of the clip).
  explicit AnimationClip(std::string_view name = "", float length = 1.0f);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  const std::vector<Channel>& channels() const { return channels_; }
  // Sorted by time.
  const std::vector<AnimationEvent>& events() const { return events_; }

  AnimationClip& Animate(std::string_view path, AnimatedProperty property, Sampler sample);
  // The time is clamped into [0, 1].
  AnimationClip& AddEvent(float normalizedTime, std::string_view functionName);
  // Samples every channel (those added later too) into evenly spaced keys, at least
  // `keysPerSecond` of them per second, with one at 0 and one at the length. Sampling then
  // interpolates the keys: linearly, rotations the short way round and normalized. Exact at the
  // keys; a sampling step costs the same whatever the channel's function costs.
  AnimationClip& Bake(float keysPerSecond = 60.0f);
  bool baked() const { return keyRate_ > 0.0f; }

  // Channel `c` at `seconds` (within [0, length]): an offset (positions, scales), or a turn
  // (rotations, from the Euler degrees of the function).
  Vector3 SampleOffset(size_t c, float seconds) const;
  Quaternion SampleTurn(size_t c, float seconds) const;
  // Where `seconds` falls among a baked clip's keys: the key to its left and the share of the
  // way to the next. Every channel sampled at one time shares it, so an animator finds it once.
  struct KeyPos {
    size_t key = 0;
    float towards = 0.0f;
  };
  KeyPos KeyPosAt(float seconds) const;  // baked clips only
  Vector3 SampleOffset(size_t c, float seconds, const KeyPos& at) const;
  Quaternion SampleTurn(size_t c, float seconds, const KeyPos& at) const;

 private:
  std::string name_;
  float length_ = 1.0f;
  void BakeChannel(Channel& ch) const;

  std::vector<Channel> channels_;
  std::vector<AnimationEvent> events_;
  float keyRate_ = 0.0f;  // keys per second of clip time; 0: not baked
  size_t keySpans_ = 0;   // keys minus one
};

// Inline: an animator samples every channel of every playing state each frame.
inline AnimationClip::KeyPos AnimationClip::KeyPosAt(float seconds) const {
  const float f = std::clamp(seconds * keyRate_, 0.0f, static_cast<float>(keySpans_));
  const size_t k = std::min(static_cast<size_t>(f), keySpans_ - 1);
  return {k, f - static_cast<float>(k)};
}

inline Vector3 AnimationClip::SampleOffset(size_t c, float seconds, const KeyPos& at) const {
  const Channel& ch = channels_[c];
  if (ch.offsets.empty()) return ch.sample(seconds);
  const float a = at.towards;
  return ch.offsets[at.key] * (1.0f - a) + ch.offsets[at.key + 1] * a;  // exactly a key at either end of the span
}

inline Quaternion AnimationClip::SampleTurn(size_t c, float seconds, const KeyPos& at) const {
  const Channel& ch = channels_[c];
  if (ch.turns.empty()) return math::Euler(ch.sample(seconds));
  const float a = at.towards;
  const Quaternion q = ch.turns[at.key] * (1.0f - a) + ch.turns[at.key + 1] * a;
  return q / glm::length(q);
}

inline Vector3 AnimationClip::SampleOffset(size_t c, float seconds) const { return SampleOffset(c, seconds, baked() ? KeyPosAt(seconds) : KeyPos{}); }

inline Quaternion AnimationClip::SampleTurn(size_t c, float seconds) const { return SampleTurn(c, seconds, baked() ? KeyPosAt(seconds) : KeyPos{}); }

}  // namespace engine
