#pragma once
// The body parts of a monster, kept so that it can turn into another model where it stands
// (MonsterModels::ChangeModel) instead of being built again. Every model's parts fit the same
// slots: a model hides the slots it has no part for. All slots are made with the monster.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
class MeshRenderer;
class Model;
class Transform;
}  // namespace engine
struct MonsterRigAssets;

class MonsterRig : public engine::Component {
 public:
  std::shared_ptr<const MonsterRigAssets> assets;          // every model's materials, controllers and clips
  std::vector<engine::Ref<engine::Transform>> slots;       // pivots and parts, in the order they were made
  std::vector<engine::Ref<engine::MeshRenderer>> meshes;   // per slot; none for a pivot
  std::vector<engine::Ref<engine::BoxCollider>> bones;     // the ragdoll parts' boxes, in the order they were made
  engine::Ref<engine::Model> model;
  int modelIndex = 0;
  int dressModel = -1;  // the model whose mesh parts are yet to be put on, or -1
};
