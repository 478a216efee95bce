#pragma once
// The chest room: three keys over nine chests, the big prize shown, and the three buttons.
namespace engine {
class Engine;
class Transform;
}  // namespace engine
class UiController;

class ChestRoomLayout {
 public:
  static void Build(engine::Engine& e, engine::Transform* canvas, UiController& ui);
};
