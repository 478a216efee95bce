#pragma once
// The top bar: the settings button, the coins and the keys (beside the coins in the lobby,
// under them in a run).
namespace engine {
class Engine;
class Transform;
}  // namespace engine
class UiController;

class TopBarLayout {
 public:
  static void Build(engine::Engine& e, engine::Transform* canvas, UiController& ui);
};
