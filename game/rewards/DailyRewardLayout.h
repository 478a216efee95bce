#pragma once
// The daily gift: seven days (four over three), today's coins free or doubled by a video.
#include <array>

namespace engine {
class Engine;
class Transform;
}  // namespace engine
class UiController;

class DailyRewardLayout {
 public:
  static void Build(engine::Engine& e, engine::Transform* canvas, UiController& ui, const std::array<int, 7>& coins);
};
