#pragma once
// The watch-video routine of the gift, the wheel and the shop: behind the waiting overlay it
// asks for a rewarded video at once and every half second for two seconds. A video (or its
// fallback) that starts ends it quietly, and the handler pays when the player earns it; no
// connection ends it with "No Internet!"; two seconds of nothing end it with "No Video!".
// Run it with the screen's StartCoroutine, so it ends with the screen.
#include <functional>
#include <string>

#include "engine/core/Routine.h"

namespace engine {
class Engine;
}

class WatchVideo {
 public:
  static engine::Routine Run(engine::Engine& e, std::function<void(int)> onRewarded, std::string placement);
};
