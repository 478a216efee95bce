#pragma once
// The lose screen: the cause, the skip-level video with its timer, and retry.
namespace engine {
class Engine;
class Transform;
}  // namespace engine
class UiController;

class LoseLayout {
 public:
  static void Build(engine::Engine& e, engine::Transform* canvas, UiController& ui);
};
