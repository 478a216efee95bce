#pragma once
// What every trap does with a bullet hit and a break: the bullet's impact effect under the
// map, its hit sound, the hit-count label's punch, and disarming the trap's deadly parts.
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Engine;
class GameObject;
class WorldText;
}  // namespace engine

class TrapHit {
 public:
  // Impact effect at the bullet, parented to the map, and the bullet's hit sound. A shot
  // without bullet data (a pet's) counts as a hit with neither.
  static void Impact(engine::Engine& e, engine::Collider& bullet);
  // The label shows `hits` and jumps.
  static void Label(engine::WorldText* label, int hits);
  // A broken trap kills no more: its "TrapWall" parts are untagged and switched off.
  static void Disarm(const std::vector<engine::Ref<engine::GameObject>>& deadly);
  // Vibration and, for a break, the explosion sound and the camera shake.
  static void Feel(engine::Engine& e, bool broke);
};
