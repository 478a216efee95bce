#pragma once
// The more-games panel: three cards of other games, each a picture, a name, a line and a
// button that opens the game's store page.
namespace engine {
class Engine;
class Transform;
}  // namespace engine
class UiController;

class MoreGamesLayout {
 public:
  static void Build(engine::Engine& e, engine::Transform* canvas, UiController& ui);
};
