#pragma once
// What a run shows before the crowd first moves: the swipe hint, and the steering area under
// it that a revive brings back.
namespace engine {
class Engine;
class Transform;
}  // namespace engine
class UiController;

class TutLayout {
 public:
  static void Build(engine::Engine& e, engine::Transform* canvas, UiController& ui);
};
