#pragma once
// The lobby: the level ribbon and keys, the side buttons to the reward panels, PLAY and
// the two upgrades.
namespace engine {
class Engine;
class Transform;
}  // namespace engine
class UiController;

class LobbyLayout {
 public:
  static void Build(engine::Engine& e, engine::Transform* canvas, UiController& ui);
};
