#pragma once
// Coins flying from a place on a screen to the wallet's counter (the win's collect). Their
// scatter draws from a stream of its own, so a collect never moves the game's seeded draws.
namespace engine {
class Engine;
class Transform;
}  // namespace engine

class CoinFly {
 public:
  // `count` coins (JuiceTuning's when below 1) from `from`, a widget of the screen `screen`.
  static int FromWidget(engine::Engine& e, const engine::Transform* from, const engine::Transform* screen, int count = 0);
};
