/*
 * Makes still copies of game models and sizes them for display. Still creates the copy under a
 * sleeping parent and takes out what would fight, collide or fall before any of it can wake; Fit
 * measures the visible meshes and scales the copy to a given height. A caller makes the copy,
 * places it and then fits it. Still may return null and Fit ignores null, so the result can be
 * passed straight on.
 */
#include "game/rewards/ShopPreview.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/crowd/MonsterEvent.h"
#include "game/crowd/MonsterManager.h"
#include "game/crowd/PetController.h"
#include "game/crowd/RagdollManager.h"
#include "game/crowd/ZombieAttack.h"
#include "game/crowd/ZombieEvent.h"
#include "game/crowd/ZombieManager.h"
#include "game/crowd/ZombieUI.h"

namespace {

template <class T>
void Strip(engine::Engine& e, engine::GameObject* root) {
  // The components are collected first and destroyed afterwards, so the hierarchy does not change
  // during the search.
  std::vector<T*> found;
  root->GetComponentsInChildren<T>(found, true);
  for (T* c : found) e.DestroyImmediate(c);
}

}  // namespace

engine::GameObject* ShopPreview::Still(engine::Engine& e, const engine::Prefab* prefab, engine::Transform* parent) {
  if (!prefab || !*prefab || !parent) return nullptr;
  if (parent->gameObject()->activeInHierarchy()) {
    engine::Log::Error("A shop preview is made under an active parent; not made");
    return nullptr;
  }
  engine::GameObject* go = e.Instantiate(*prefab, parent, false);
  if (!go) return nullptr;
  // A health bar belongs to a fight.
  std::vector<ZombieUI*> bars;
  go->GetComponentsInChildren<ZombieUI>(bars, true);
  // The bar's whole object goes, not just its component, or its visible parts would remain.
  for (ZombieUI* b : bars) e.DestroyImmediate(b->gameObject());
  Strip<ZombieAttack>(e, go);
  Strip<ZombieEvent>(e, go);
  Strip<ZombieManager>(e, go);
  Strip<MonsterEvent>(e, go);
  Strip<MonsterManager>(e, go);
  Strip<RagdollManager>(e, go);
  Strip<engine::Rigidbody>(e, go);
  Strip<engine::Collider>(e, go);
  std::vector<PetController*> pets;
  go->GetComponentsInChildren<PetController>(pets, true);
  for (PetController* p : pets) p->SetEnabled(false);  // it stands still
  go->transform()->SetLocalPosition({0, 0, 0});
  return go;
}

void ShopPreview::Fit(engine::GameObject* go, float height) {
  if (!go || height <= 0) return;
  std::vector<engine::MeshRenderer*> parts;
  go->GetComponentsInChildren<engine::MeshRenderer>(parts, true);
  engine::Transform* t = go->transform();
  engine::Transform* parent = t->parent();
  // Measuring in the parent's space keeps the stage's own position and turn out of the height.
  const engine::Matrix4 toParent = parent ? glm::inverse(parent->localToWorldMatrix()) : engine::Matrix4(1.0f);
  bool any = false;
  engine::Bounds all;
  for (engine::MeshRenderer* r : parts) {
    // Tests the part's own flag only: under a sleeping stage no part is active in the hierarchy,
    // and nothing would be measured.
    if (!r->mesh || !r->gameObject()->activeSelf()) continue;
    const engine::Bounds b = r->mesh->bounds().Transformed(toParent * r->transform()->localToWorldMatrix());
    // The first box replaces the default one, which would otherwise be counted in the size.
    if (!any)
      all = b;
    else
      all.Encapsulate(b);
    any = true;
  }
  const float tall = any ? all.size().y : 0.0f;
  // With no visible mesh, or a flat one, the copy is left as it is; this also avoids dividing by
  // zero.
  if (tall <= 1e-6f) return;
  const float k = height / tall;
  t->SetLocalScale(t->localScale() * k);
  const engine::Vector3 p = t->localPosition();
  // Scaling about its own origin moves its feet: set them back on the floor.
  const float feet = p.y + (all.min().y - p.y) * k;
  // With p.y = 0, a lowest point of -0.5 and k = 2, the feet land at -1, so the copy is raised to
  // y = 1.
  t->SetLocalPosition({p.x, p.y - feet, p.z});
}
