#pragma once
// The boost choice before a level (UIChooseEnterIngame): two video boosts side by side,
// and no thanks below.
namespace engine {
class Engine;
class Transform;
}  // namespace engine
class UiController;

class BoostChoiceLayout {
 public:
  static void Build(engine::Engine& e, engine::Transform* canvas, UiController& ui);
};
