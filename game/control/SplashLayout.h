#pragma once
// The splash: a canvas of its own over everything, the title and the bar its manager fills.
// The manager outlives the splash.
namespace engine {
class Engine;
}

class SplashLayout {
 public:
  static void Build(engine::Engine& e);
};
