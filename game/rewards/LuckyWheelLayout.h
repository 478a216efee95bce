#pragma once
// The lucky wheel: the face with its eight prizes, the pointer at the top, the two spins
// and the free rewards on a bar of spins. Its prizes are the save manager's table.
namespace engine {
class Engine;
class Transform;
}  // namespace engine
class UiController;

class LuckyWheelLayout {
 public:
  static void Build(engine::Engine& e, engine::Transform* canvas, UiController& ui);
};
