#pragma once
// A named call placed on a clip at a normalised time (0 = start, 1 = end). When the clip's
// time passes it, the animator sends `functionName` to the behaviours of its own GameObject.
#include <string>

namespace engine {

struct AnimationEvent {
  float time = 0.0f;  // normalised, within [0, 1]
  std::string functionName;
};

}  // namespace engine
