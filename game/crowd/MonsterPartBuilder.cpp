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
#include "game/crowd/MonsterModels.h"

using engine::Transform;
using engine::Vector3;

MonsterPartBuilder::MonsterPartBuilder(engine::Engine& e, engine::GameObject* root, MonsterRig& rig, const MaterialPtr& fill, bool building,
                                       std::vector<engine::Ref<engine::Renderer>>& renderers)
    : parts_(e, root, PartMeshes::Choice(e.GetSystem<engine::RenderWorld>(), PartMeshes::kSmallMonsterPart)),
      rig_(rig),
      fill_(fill),
      building_(building),
      renderers_(renderers),
      model_(rig.model.Get()) {
  renderers_.clear();
  if (model_) model_->parts.clear();
}

Transform* MonsterPartBuilder::Pivot(std::string_view name, Transform* parent, Vector3 pos, Vector3 euler) {
  Transform* t = Slot(name, parent, false);
  if (!t) return nullptr;
  t->SetLocalPosition(pos);
  t->SetLocalEulerAngles(euler);
  return t;
}

void MonsterPartBuilder::Part(std::string_view name, Transform* parent, engine::PrimitiveType shape, const MaterialPtr& mat, Vector3 pos,
                              Vector3 scale, Vector3 euler, bool skin) {
  Transform* t = Slot(name, parent, true);
  engine::MeshRenderer* r = t ? rig_.meshes[cursor_ - 1].Get() : nullptr;
  if (!r) return;
  t->SetLocalPosition(pos);
  t->SetLocalEulerAngles(euler);
  t->SetLocalScale(scale);
  // Eyes, hands, horns and the like are a few pixels tall: they need fewer triangles.
  parts_.Shape(*r, shape, scale);
  r->SetSharedMaterial(mat);
  r->castShadows = skin;
  if (!building_) t->gameObject()->SetActive(true);
  if (skin) {
    renderers_.emplace_back(r);
    if (model_) model_->parts.emplace_back(r);
  }
}

void MonsterPartBuilder::Unused(int count, std::string_view name, Transform* parent) {
  for (int n = 0; n < count; ++n)
    if (Transform* t = Slot(name, parent, true)) t->gameObject()->SetActive(false);
}

void MonsterPartBuilder::Bone(Transform* t, Vector3 center, Vector3 size) {
  if (!t) return;
  engine::BoxCollider* box = nullptr;
  if (building_) {
    auto* rb = t->gameObject()->AddComponent<engine::Rigidbody>();
    rb->isKinematic = true;
    rb->mass = 0.1f;
    rb->drag = 0.5f;
    rb->angularDrag = 1.0f;
    box = t->gameObject()->AddComponent<engine::BoxCollider>();
    box->SetLayer(MonsterModels::kLayerRagdoll);
    bones.emplace_back(rb);
    rig_.bones.emplace_back(box);
  } else if (bone_ < rig_.bones.size()) {
    box = rig_.bones[bone_].Get();
  }
  ++bone_;
  if (!box) return;
  box->center = center;
  box->size = size;
}

Transform* MonsterPartBuilder::FixedPivot(std::string_view name, Transform* parent, Vector3 pos, Vector3 euler) {
  return parts_.Pivot(name, parent, pos, euler);
}

void MonsterPartBuilder::FixedPart(std::string_view name, Transform* parent, engine::PrimitiveType shape, const MaterialPtr& mat, Vector3 pos,
                                   Vector3 scale, Vector3 euler) {
  parts_.Add({std::string(name), shape, mat, pos, scale, euler, parent, /*castShadows=*/false, /*inModel=*/false});
}

bool MonsterPartBuilder::complete() const { return ok_ && cursor_ == rig_.slots.size() && bone_ == rig_.bones.size(); }

Transform* MonsterPartBuilder::Slot(std::string_view name, Transform* parent, bool mesh) {
  if (building_) {
    Transform* t = parts_.Pivot(name, parent, Vector3(0));
    rig_.slots.emplace_back(t);
    engine::MeshRenderer* r = nullptr;
    if (mesh) {
      // Hidden slots too carry a material, so that showing one later only replaces it.
      r = t->gameObject()->AddComponent<engine::MeshRenderer>();
      r->SetSharedMaterial(fill_);
    }
    rig_.meshes.emplace_back(r);
    ++cursor_;
    return t;
  }
  if (cursor_ >= rig_.slots.size() || static_cast<bool>(rig_.meshes[cursor_]) != mesh) {
    ok_ = false;
    return nullptr;
  }
  Transform* t = rig_.slots[cursor_++].Get();
  if (!t) ok_ = false;
  return t;
}
