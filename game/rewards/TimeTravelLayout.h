#pragma once
// The time-travel offer: the next monster model and the hours it starts at.
namespace engine {
class Engine;
class Transform;
}  // namespace engine
class UiController;

class TimeTravelLayout {
 public:
  static void Build(engine::Engine& e, engine::Transform* canvas, UiController& ui);
};
