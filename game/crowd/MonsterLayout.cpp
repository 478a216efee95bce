/*
 * Copies a recorded dress onto a monster's rig by index: slot n here goes to slot n of the rig, so
 * the counts must match before any slot is touched. Seal sorts the slot indices into pivots and
 * parts, and each half of Apply walks one of these lists. Without Seal no slot would be dressed.
 */
#include "game/crowd/MonsterLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Model.h"
#include "engine/render/Renderer.h"
#include "game/art/MonsterRig.h"

void MonsterLayout::Seal() {
  pivots.clear();
  parts.clear();
  for (size_t n = 0; n < slots.size(); ++n) (slots[n].kind == Kind::Pivot ? pivots : parts).push_back(n);
}

bool MonsterLayout::Apply(MonsterRig& rig, std::vector<engine::Ref<engine::Renderer>>& renderers) const {
  const bool framed = ApplyFrame(rig);
  // ApplyParts stands first so that it runs even when the frame failed; the other way round, &&
  // would skip it.
  return ApplyParts(rig, renderers) && framed;
}

bool MonsterLayout::ApplyFrame(MonsterRig& rig) const {
  if (slots.size() != rig.slots.size() || rig.meshes.size() != rig.slots.size() || bones.size() != rig.bones.size()) return false;
  bool ok = true;
  for (size_t n : pivots) {
    engine::Transform* t = rig.slots[n].Get();
    // A mesh on a pivot slot means the rig was built from other slots; the slot is left as it is
    // and the rest still goes on.
    if (!t || rig.meshes[n]) {
      ok = false;
      continue;
    }
    t->SetLocalPosition(slots[n].position);
    t->SetLocalRotation(slots[n].rotation);
  }
  // A missing box is passed over without turning the result false.
  for (size_t n = 0; n < bones.size(); ++n) {
    engine::BoxCollider* box = rig.bones[n].Get();
    if (!box) continue;
    box->center = bones[n].center;
    box->size = bones[n].size;
  }
  return ok;
}

bool MonsterLayout::ApplyParts(MonsterRig& rig, std::vector<engine::Ref<engine::Renderer>>& renderers) const {
  // Emptied before the count check, so a rig that does not match ends with empty lists instead of
  // the parts of its former model.
  renderers.clear();
  engine::Model* model = rig.model.Get();
  if (model) model->parts.clear();
  if (slots.size() != rig.slots.size() || rig.meshes.size() != rig.slots.size()) return false;
  bool ok = true;
  for (size_t n : parts) {
    const Slot& s = slots[n];
    engine::Transform* t = rig.slots[n].Get();
    engine::MeshRenderer* r = rig.meshes[n].Get();
    if (!t || !r) {
      ok = false;
      continue;
    }
    // Only switched off: its old mesh, place and material stay until a dress that shows the slot
    // overwrites them.
    if (s.kind == Kind::Hidden) {
      t->gameObject()->SetActive(false);
      continue;
    }
    t->SetLocalPosition(s.position);
    t->SetLocalRotation(s.rotation);
    t->SetLocalScale(s.scale);
    // Most slots keep their meshes from model to model: no reference counting for those.
    if (r->mesh != s.meshes.mesh) r->mesh = s.meshes.mesh;
    // The renderer's own number of levels drives the loop, so the recorded set must hold at least
    // as many.
    for (size_t l = 0; l < r->lods.size(); ++l) {
      if (r->lods[l].mesh != s.meshes.lods[l].mesh) r->lods[l].mesh = s.meshes.lods[l].mesh;
      r->lods[l].belowPixels = s.meshes.lods[l].belowPixels;
    }
    if (r->sharedMaterials().empty() || r->sharedMaterials()[0] != s.material) r->SetSharedMaterial(s.material);
    r->castShadows = s.skin;
    t->gameObject()->SetActive(true);
    if (s.skin) {
      renderers.emplace_back(r);
      if (model) model->parts.emplace_back(r);
    }
  }
  return ok;
}
