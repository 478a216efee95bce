/*
 * Turns each part description into a child object with a mesh renderer, and lists that renderer in
 * the Model which the constructor puts on the root.
 */
#include "engine/render/ModelBuilder.h"

#include "engine/core/Engine.h"
#include "engine/render/Model.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"

namespace engine {

ModelBuilder::ModelBuilder(Engine& engine, std::string_view name, Transform* parent)
    : engine_(engine), root_(engine.CreateGameObject(name, parent)), model_(root_->AddComponent<Model>()) {}

MeshRenderer* ModelBuilder::Add(const PartSpec& p) {
  // Placement below is local to this parent, so a part follows the part or root it hangs under.
  GameObject* go = engine_.CreateGameObject(p.name, p.parent ? p.parent : root_->transform());
  Transform* t = go->transform();
  t->SetLocalPosition(p.position);
  t->SetLocalEulerAngles(p.eulerAngles);
  t->SetLocalScale(p.scale);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = engine_.GetSystem<RenderWorld>().Primitive(p.shape);
  r->SetSharedMaterial(p.material);
  r->castShadows = p.castShadows;
  model_->parts.emplace_back(r);
  return r;
}

}  // namespace engine
