#pragma once
// A snapshot of a layer's current state.
#include <string_view>

#include "engine/anim/AnimatorHash.h"

namespace engine {

struct AnimatorStateInfo {
  int shortNameHash = 0;  // hash of the state's name
  int fullPathHash = 0;   // hash of "Layer.State"
  int nameHash = 0;       // = shortNameHash
  // Passes of the clip since the state began (1.5 = halfway through the second loop); a
  // one-shot state keeps counting past 1 while it holds its last pose.
  float normalizedTime = 0.0f;
  float length = 0.0f;           // seconds of one pass at speed 1
  float speed = 1.0f;            // the state's own speed
  float speedMultiplier = 1.0f;  // from its speed parameter (offset + value), 1 without one
  bool loop = false;
  bool valid = false;  // false when the layer has no state (no controller, bad layer index)

  // The state's name, or "Layer.State".
  bool IsName(std::string_view name) const {
    int h = AnimatorStringToHash(name);
    return valid && (h == shortNameHash || h == fullPathHash);
  }
};

}  // namespace engine
