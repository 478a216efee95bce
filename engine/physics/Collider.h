#pragma once
// Base of the collision shapes. A collider takes part in the physics world while it is enabled
// and its object is active. Trigger events need isTrigger() on at least one collider of the pair
// and a Rigidbody or CharacterController on at least one side (see PhysicsWorld).
// The tag that other code tests is the GameObject's tag (Component::CompareTag).
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // 0..31; PhysicsWorld::IgnoreLayerCollision decides which layers meet.
  int layer() const { return layer_; }
  void SetLayer(int layer);

  // The enabled Rigidbody on this object or its nearest ancestor that has one, or null.
  Rigidbody* attachedRigidbody() const;
  // The shape in world space as the transforms stand now.
  physics::WorldShape worldShape() const;
  physics::Aabb bounds() const { return worldShape().Bounds(); }
  // Exact test of the two shapes as they stand now (touching counts).
  bool Overlaps(const Collider& other) const;

  // Fills `out` with this collider's shape under the given object-to-world matrix; scale comes
  // from the matrix (lossy scale, as the transform hierarchy gives it).
  virtual void ComputeWorldShape(const Matrix4& localToWorld, physics::WorldShape& out) const = 0;
  // The same, for a matrix whose first three columns (turn and scale) are bit for bit those
  // `shape` was computed from, with the same ShapeParams and ShapeCenter: a shape whose sizes
  // come only from those columns redoes just its position.
  virtual void MoveWorldShape(const Matrix4& localToWorld, physics::WorldShape& shape) const { ComputeWorldShape(localToWorld, shape); }
  // The numbers the shape is made from besides its centre (sizes, radius, axis), so the world
  // can tell a shape changed without recomputing it.
  virtual Vector4 ShapeParams() const = 0;
  virtual Vector3 ShapeCenter() const = 0;

 protected:
  Collider() = default;
  // Set by SphereCollider: the world's walk then calls it without a virtual look-up.
  bool sphere_ = false;
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  // The world reads these again only when told (NoteFilterChanged), not every step.
  bool isTrigger_ = false;
  int layer_ = 0;
  PhysicsWorld* world_ = nullptr;  // set while registered
  uint32_t proxy_ = UINT32_MAX;
  // Which body and mover sit above this collider, valid while the stamps match the transform's
  // ancestry version and the world's epoch (PhysicsWorld::AttachmentCurrent).
  mutable Ref<Rigidbody> attachedBody_;
  mutable Rigidbody* attachedBodyRaw_ = nullptr;  // the same, trusted only while current
  mutable bool hasMover_ = false;
  mutable uint64_t attachStamp_ = 0;
  mutable uint64_t attachEpoch_ = 0;
};

}  // namespace engine
