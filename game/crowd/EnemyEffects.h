#pragma once
// The small shared effects of fights: the punch burst (PrefabStorage.psPunch) at a point.
#include "engine/core/Math.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

class EnemyEffects {
 public:
  // The punch effect at `at`, under the map (or the scene root); nothing without a template.
  static void Punch(engine::Engine& e, const engine::Vector3& at);
  // The map's transform of the current crowd, or null.
  static engine::Transform* MapTransform();
};
