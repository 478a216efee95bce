#pragma once
// The reward popup: the item, its coins when owned, and the video, no-thanks or claim
// buttons.
namespace engine {
class Engine;
class Transform;
}  // namespace engine
class UiController;

class RewardPopupLayout {
 public:
  static void Build(engine::Engine& e, engine::Transform* canvas, UiController& ui);
};
