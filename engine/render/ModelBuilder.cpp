/*
 * Assembles a model as a tree of objects. Add runs a part through Pivot, which creates and places
 * the object, then through Shape, which picks the mesh, and last lists the renderer in the root's
 * Model. The builder keeps plain pointers to the root and its Model, so both must live as long as
 * it is used.
 */
#include "engine/render/ModelBuilder.h"

#include "engine/core/Engine.h"
#include "engine/render/Model.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"

namespace engine {

ModelBuilder::ModelBuilder(Engine& engine, std::string_view name, Transform* parent)
    : engine_(engine), root_(engine.CreateGameObject(name, parent)), model_(root_->AddComponent<Model>()) {}

ModelBuilder::ModelBuilder(Engine& engine, GameObject* root, MeshChoice choice)
    : engine_(engine), root_(root), model_(root->GetComponent<Model>()), choice_(std::move(choice)) {}

Transform* ModelBuilder::Pivot(std::string_view name, Transform* parent, const Vector3& position, const Vector3& eulerAngles) {
  Transform* t = engine_.CreateGameObject(name, parent ? parent : root_->transform())->transform();
  t->SetLocalPosition(position);
  t->SetLocalEulerAngles(eulerAngles);
  return t;
}

void ModelBuilder::Shape(MeshRenderer& r, PrimitiveType shape, const Vector3& scale) const {
  if (choice_)
    choice_(r, shape, scale);
  else
    r.mesh = engine_.GetSystem<RenderWorld>().Primitive(shape);
}

MeshRenderer* ModelBuilder::Add(const PartSpec& p) {
  Transform* t = Pivot(p.name, p.parent, p.position, p.eulerAngles);
  t->SetLocalScale(p.scale);
  auto* r = t->gameObject()->AddComponent<MeshRenderer>();
  Shape(*r, p.shape, p.scale);
  r->SetSharedMaterial(p.material);
  r->castShadows = p.castShadows;
  // model_ is null when the given root carries no Model; the part is then built all the same but
  // listed nowhere.
  if (model_ && p.inModel) model_->parts.emplace_back(r);
  return r;
}

}  // namespace engine
