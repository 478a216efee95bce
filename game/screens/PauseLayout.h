#pragma once
// The pause panel over a run: resume, the settings over it, or back to the lobby.
namespace engine {
class Engine;
class Transform;
}  // namespace engine
class UISetting;
class UiController;

class PauseLayout {
 public:
  static void Build(engine::Engine& e, engine::Transform* canvas, UiController& ui, UISetting* setting);
};
