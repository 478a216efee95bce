#pragma once
// A procedural clip: a length and, per channel, a function of clip time (seconds) to an offset
// of one transform property, plus animation events. Channels address transforms by name or
// path below the animator's object ("" = the object itself). Offsets are relative to the rest
// pose the animator captures when it binds: positions add to it, rotations (Euler degrees)
// turn it, scales multiply it. Clips are shared, immutable data once given to a controller.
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

 private:
  std::string name_;
  float length_ = 1.0f;
  std::vector<Channel> channels_;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
