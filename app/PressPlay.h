#pragma once
// `--run`: presses the lobby's PLAY as soon as a tap could (the start-up splash gone), once, so
// that the window and its screenshot show a run rather than the lobby.
#include "engine/core/Behaviour.h"

namespace engine {
class Engine;
}

namespace app {

class PressPlay : public engine::Behaviour {
 public:
  // Puts one on an object of its own that outlives scene loads.
  static void Attach(engine::Engine& e);
  void Update() override;
};

}  // namespace app
