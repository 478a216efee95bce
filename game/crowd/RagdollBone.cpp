/*
 * Equips a limb for ragdoll physics and hands back pointers to the two new components, which live
 * on the limb's own game object.
 */
#include "game/crowd/RagdollBone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/crowd/MonsterModels.h"

RagdollBone RagdollBone::Add(engine::Transform* limb, engine::Vector3 center, engine::Vector3 size) {
  RagdollBone out;
  out.body = limb->gameObject()->AddComponent<engine::Rigidbody>();
  // Gravity and forces do not move a kinematic body, so the drag values matter only once this is
  // cleared.
  out.body->isKinematic = true;
  out.body->mass = 0.1f;
  out.body->drag = 0.5f;
  out.body->angularDrag = 1.0f;
  out.box = limb->gameObject()->AddComponent<engine::BoxCollider>();
  out.box->SetLayer(MonsterModels::kLayerRagdoll);
  out.box->center = center;
  out.box->size = size;
  return out;
}
