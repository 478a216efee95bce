#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
  if (world_) world_->Unregister(this, false);
}

void Collider::OnEnable() { engine().GetSystem<PhysicsWorld>().Register(this); }

void Collider::OnDisable() {
  if (world_) world_->Unregister(this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (world_) world_->NoteFilterChanged(*this);
}

void Collider::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  if (world_) world_->NoteFilterChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (!gameObject()) return nullptr;
  PhysicsWorld* w = world_ ? world_ : engine().FindSystem<PhysicsWorld>();
  if (!w) return nullptr;  // no world yet: no body has ever registered
  if (!world_) {
    // Switched off: found afresh and not kept, for a body may come on above it without telling
    // the colliders below that are off (PhysicsWorld::AddBody).
    for (const Transform* t = transform(); t; t = t->parent())
      if (Rigidbody* body = t->gameObject()->physicsBody) return body;
    return nullptr;
  }
  if (!w->AttachmentCurrent(this, transform())) w->RefreshAttachment(const_cast<Collider*>(this));
  return attachedBody_.Get();
}

physics::WorldShape Collider::worldShape() const {
  physics::WorldShape s;
  ComputeWorldShape(transform()->localToWorldMatrix(), s);
  return s;
}

// Both shapes are rebuilt from their transforms here, so a move made earlier in the same frame
// counts.
bool Collider::Overlaps(const Collider& other) const { return physics::Overlap(worldShape(), other.worldShape()); }

}  // namespace engine
