#pragma once
// Builds the main scene (build index 0): game manager, save store, screens, camera rig,
// splash, sound manager and ad facade.
namespace engine {
class Engine;
}

class MainScene {
 public:
  static bool Build(engine::Engine& e);
};
