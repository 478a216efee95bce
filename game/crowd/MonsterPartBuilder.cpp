/*
 * The constructor picks one of two modes: with parts_ set, calls create objects; with out_ set,
 * they append entries to a layout. Pivot, Part and Unused take slots. When building, each slot
 * comes from Slot, which grows the rig's slots and meshes together; when recording, the same calls
 * append the same number of layout entries. Slot n of the rig and entry n of a layout therefore
 * stand for the same place, provided both passes take their slots in the same order. Bones go into
 * a list of their own, and the fixed calls take no slot.
 */
#include "game/crowd/MonsterPartBuilder.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "game/art/MonsterRig.h"
#include "game/art/PartMeshes.h"
#include "game/crowd/MonsterLayout.h"
#include "game/crowd/MonsterModels.h"
#include "game/crowd/RagdollBone.h"

using engine::Transform;
using engine::Vector3;

// The rig, the fill material pointer and the renderer list are kept by address, so they must
// outlive the builder. The body clears the renderers and the model's parts but appends to the
// rig's slots, meshes and bones, so indices match a layout's when those lists come in empty.
MonsterPartBuilder::MonsterPartBuilder(engine::Engine& e, engine::GameObject* root, MonsterRig& rig, const MaterialPtr& fill,
                                       std::vector<engine::Ref<engine::Renderer>>& renderers)
    : parts_(std::make_unique<engine::ModelBuilder>(e, root, PartMeshes::Choice(e.GetSystem<engine::RenderWorld>(), PartMeshes::kSmallMonsterPart))),
      world_(&e.GetSystem<engine::RenderWorld>()),
      rig_(&rig),
      fill_(&fill),
      renderers_(&renderers),
      model_(rig.model.Get()) {
  renderers_->clear();
  if (model_) model_->parts.clear();
}

MonsterPartBuilder::MonsterPartBuilder(engine::RenderWorld& world, MonsterLayout& out) : out_(&out), world_(&world) {
  out.slots.clear();
  out.bones.clear();
}

Transform* MonsterPartBuilder::Pivot(std::string_view name, Transform* parent, Vector3 pos, Vector3 euler) {
  if (out_) {
    MonsterLayout::Slot& s = out_->slots.emplace_back();
    s.kind = MonsterLayout::Kind::Pivot;
    s.position = pos;
    s.rotation = engine::math::Euler(euler);
    return nullptr;
  }
  Transform* t = Slot(name, parent, false);
  t->SetLocalPosition(pos);
  t->SetLocalEulerAngles(euler);
  return t;
}

void MonsterPartBuilder::Part(std::string_view name, Transform* parent, engine::PrimitiveType shape, const MaterialPtr& mat, Vector3 pos,
                              Vector3 scale, Vector3 euler, bool skin) {
  if (out_) {
    MonsterLayout::Slot& s = out_->slots.emplace_back();
    s.kind = MonsterLayout::Kind::Mesh;
    s.skin = skin;
    s.position = pos;
    s.rotation = engine::math::Euler(euler);
    s.scale = scale;
    // Eyes, hands, horns and the like are a few pixels tall: they need fewer triangles.
    s.meshes = PartMeshes::For(*world_, shape, PartMeshes::IsSmall(scale, PartMeshes::kSmallMonsterPart));
    s.material = mat;
    return;
  }
  Transform* t = Slot(name, parent, true);
  // Slot has just pushed this part's renderer, so it is the last one; taking another slot before
  // this line would pick the wrong mesh.
  engine::MeshRenderer* r = rig_->meshes.back().Get();
  t->SetLocalPosition(pos);
  t->SetLocalEulerAngles(euler);
  t->SetLocalScale(scale);
  parts_->Shape(*r, shape, scale);
  r->SetSharedMaterial(mat);
  r->castShadows = skin;
  if (skin) {
    renderers_->emplace_back(r);
    if (model_) model_->parts.emplace_back(r);
  }
}

// With a count of 3, recording adds three Hidden entries and building adds three inactive mesh
// slots, so the next part lands three places further on in both.
void MonsterPartBuilder::Unused(int count, std::string_view name, Transform* parent) {
  for (int n = 0; n < count; ++n) {
    if (out_) {
      out_->slots.emplace_back().kind = MonsterLayout::Kind::Hidden;
      continue;
    }
    Slot(name, parent, true)->gameObject()->SetActive(false);
  }
}

void MonsterPartBuilder::Bone(Transform* t, Vector3 center, Vector3 size) {
  if (out_) {
    out_->bones.push_back({center, size});
    return;
  }
  const RagdollBone bone = RagdollBone::Add(t, center, size);
  bones.emplace_back(bone.body);
  rig_->bones.emplace_back(bone.box);
}

Transform* MonsterPartBuilder::FixedPivot(std::string_view name, Transform* parent, Vector3 pos, Vector3 euler) {
  return parts_ ? parts_->Pivot(name, parent, pos, euler) : nullptr;
}

void MonsterPartBuilder::FixedPart(std::string_view name, Transform* parent, engine::PrimitiveType shape, const MaterialPtr& mat, Vector3 pos,
                                   Vector3 scale, Vector3 euler) {
  if (parts_) parts_->Add({std::string(name), shape, mat, pos, scale, euler, parent, /*castShadows=*/false, /*inModel=*/false});
}

Transform* MonsterPartBuilder::Slot(std::string_view name, Transform* parent, bool mesh) {
  Transform* t = parts_->Pivot(name, parent, Vector3(0));
  rig_->slots.emplace_back(t);
  engine::MeshRenderer* r = nullptr;
  if (mesh) {
    // Hidden slots too carry a material, so that showing one later only replaces it.
    r = t->gameObject()->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(*fill_);
  }
  // A pivot pushes a null renderer, which keeps meshes[n] in step with slots[n].
  rig_->meshes.emplace_back(r);
  return t;
}
