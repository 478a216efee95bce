#pragma once
// The physics world's per-collider record, refreshed every fixed step.
#include <bit>
#include <cstdint>

#include "engine/physics/ShapeOverlap.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::physics {

// What decides whether two colliders may form a trigger pair.
struct PairFilter {
  const void* owner = nullptr;  // colliders with the same owner (body or object) never pair
  uint32_t layerBit = 1;
  uint32_t layerMask = ~0u;  // layers this one meets
  bool trigger = false;
  bool mover = false;  // has a Rigidbody or CharacterController above it
  uint8_t group = 0;   // the broadphase's group: GroupOf(layerBit, trigger)
};

// Layer and trigger flag in one number: 32 layers, trigger or solid.
inline uint8_t GroupOf(uint32_t layerBit, bool trigger) { return static_cast<uint8_t>(std::countr_zero(layerBit) * 2 + (trigger ? 1 : 0)); }

// The pair rule for trigger events: a trigger on one side, a body on one side, layers that meet,
// and two different owners.
inline bool Qualifies(const PairFilter& a, const PairFilter& b) {
  return (a.layerMask & b.layerBit) && (a.trigger || b.trigger) && (a.mover || b.mover) && a.owner != b.owner;
}

struct Proxy {
  Collider* collider = nullptr;  // null: free slot
  Transform* transform = nullptr;
  uint64_t id = 0;  // the collider's instance id; pairs are ordered by it
  WorldShape shape;
  Aabb box;
  PairFilter filter;
  Rigidbody* body = nullptr;
  uint32_t contacts = 0;      // live contacts after the last step
  uint32_t firstContact = 0;  // index of the first of them in the world's contact list
  // The transform's ancestry version and the world's attachment epoch when body and filter were
  // last read from the collider; 0 makes the next step read them again (a new layer, trigger
  // flag or layer matrix).
  uint64_t ancestry = 0;
  uint64_t attachEpoch = 0;
  // What the shape was last computed from: it is recomputed only when one of these changed.
  uint64_t poseVersion = 0;
  uint64_t linearVersion = 0;  // the transform's, when the shape was last computed in full
  Vector4 params{0.0f};
  Vector3 center{0.0f};
  // The step in which box or filter last changed: the broadphase copies only those again.
  // Last, in the room the vectors leave (a larger record costs every step's walks).
  uint32_t changedStep = 0;
};

}  // namespace engine::physics
