#pragma once
// The loading cover: the whole canvas, dark, while a level is being loaded.
namespace engine {
class Engine;
class Transform;
}  // namespace engine
class UiController;

class LoadingLayout {
 public:
  static void Build(engine::Engine& e, engine::Transform* canvas, UiController& ui);
};
