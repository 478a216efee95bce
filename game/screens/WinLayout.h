#pragma once
// The win screen: the coins won, the multiplier bar over the video button, collect, and
// the end-of-level track.
namespace engine {
class Engine;
class Transform;
}  // namespace engine
class UiController;

class WinLayout {
 public:
  static void Build(engine::Engine& e, engine::Transform* canvas, UiController& ui);
};
