#pragma once
// Lays out one model's parts under a monster's root. Building makes a slot for every part any
// model may have there; recording walks those slots in the same order and writes down, in a
// MonsterLayout, how this model shows and shapes each one (touching no object), so that a
// monster changes model by putting that layout on. Every layout step of MonsterModels
// therefore takes the same slots for every model. Building remembers the body's renderers for
// the dead look.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/ModelBuilder.h"

namespace engine {
class Engine;
class GameObject;
class Material;
class Model;
class Renderer;
class RenderWorld;
class Rigidbody;
class Transform;
}  // namespace engine
class MonsterLayout;
class MonsterRig;

class MonsterPartBuilder {
 public:
  using MaterialPtr = std::shared_ptr<engine::Material>;

  // Builds the slots under `root` into `rig`.
  MonsterPartBuilder(engine::Engine& e, engine::GameObject* root, MonsterRig& rig, const MaterialPtr& fill,
                     std::vector<engine::Ref<engine::Renderer>>& renderers);
  // Records into `out` (emptied first). Transforms returned while recording are null.
  MonsterPartBuilder(engine::RenderWorld& world, MonsterLayout& out);

  // A transform of the layout: a slot of its own.
  engine::Transform* Pivot(std::string_view name, engine::Transform* parent, engine::Vector3 pos, engine::Vector3 euler = engine::Vector3(0));
  // A mesh part. skin: part of the body (greyed when dead, casts the model's shadow).
  void Part(std::string_view name, engine::Transform* parent, engine::PrimitiveType shape, const MaterialPtr& mat, engine::Vector3 pos,
            engine::Vector3 scale, engine::Vector3 euler = engine::Vector3(0), bool skin = true);
  // `count` slots of parts that other models show here and this one does not.
  void Unused(int count, std::string_view name, engine::Transform* parent);
  // A part that falls on its own when the body dies.
  void Bone(engine::Transform* t, engine::Vector3 center, engine::Vector3 size);

  // Made outside the slots: the same for every model (held items, the muzzle, the spawn
  // effect). Building only.
  engine::Transform* FixedPivot(std::string_view name, engine::Transform* parent, engine::Vector3 pos, engine::Vector3 euler = engine::Vector3(0));
  void FixedPart(std::string_view name, engine::Transform* parent, engine::PrimitiveType shape, const MaterialPtr& mat, engine::Vector3 pos,
                 engine::Vector3 scale, engine::Vector3 euler = engine::Vector3(0));

  bool building() const { return parts_ != nullptr; }

  std::vector<engine::Ref<engine::Rigidbody>> bones;  // made by this build

 private:
  engine::Transform* Slot(std::string_view name, engine::Transform* parent, bool mesh);

  std::unique_ptr<engine::ModelBuilder> parts_;  // building
  MonsterLayout* out_ = nullptr;                 // recording
  engine::RenderWorld* world_ = nullptr;
  MonsterRig* rig_ = nullptr;
  const MaterialPtr* fill_ = nullptr;
  std::vector<engine::Ref<engine::Renderer>>* renderers_ = nullptr;
  engine::Model* model_ = nullptr;
};
