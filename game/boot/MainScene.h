#pragma once
// Builds the main scene (build index 0): save store, ad facade, camera rig, screens, splash,
// sound manager and game manager, in that order. Each screen's layout lives beside its screen
// (<Name>Layout); the data tables they show are read once, in MainSceneTables.
namespace engine {
class Engine;
}

class MainScene {
 public:
  static bool Build(engine::Engine& e);
};
