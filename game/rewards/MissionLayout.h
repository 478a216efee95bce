#pragma once
// The daily missions: five rows of a title, a bar with its count, and the coins or the
// claim.
#include "game/rewards/MissionTable.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine
class UiController;

class MissionLayout {
 public:
  static void Build(engine::Engine& e, engine::Transform* canvas, UiController& ui, const MissionTable::Rows& table);
};
