#pragma once
// Lays out one model's parts under a monster's root. Building makes a slot for every part any
// model may have there; re-shaping walks those slots in the same order, shows and shapes the
// ones this model uses and hides the rest, and makes nothing. Every layout step of
// MonsterModels therefore takes the same slots for every model. Remembers the body's renderers
// for the dead look.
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
class Rigidbody;
class Transform;
}  // namespace engine
class MonsterRig;

class MonsterPartBuilder {
 public:
  using MaterialPtr = std::shared_ptr<engine::Material>;

  MonsterPartBuilder(engine::Engine& e, engine::GameObject* root, MonsterRig& rig, const MaterialPtr& fill, bool building,
                     std::vector<engine::Ref<engine::Renderer>>& renderers);

  // A transform of the layout: a slot of its own.
  engine::Transform* Pivot(std::string_view name, engine::Transform* parent, engine::Vector3 pos, engine::Vector3 euler = engine::Vector3(0));
  // A mesh part. skin: part of the body (greyed when dead, casts the model's shadow).
  void Part(std::string_view name, engine::Transform* parent, engine::PrimitiveType shape, const MaterialPtr& mat, engine::Vector3 pos,
            engine::Vector3 scale, engine::Vector3 euler = engine::Vector3(0), bool skin = true);
  // `count` slots of parts that other models show here and this one does not.
  void Unused(int count, std::string_view name, engine::Transform* parent);
  // A part that falls on its own when the body dies.
  void Bone(engine::Transform* t, engine::Vector3 center, engine::Vector3 size);

  // Made outside the slots: the same for every model (held items, the muzzle, the spawn effect).
  engine::Transform* FixedPivot(std::string_view name, engine::Transform* parent, engine::Vector3 pos, engine::Vector3 euler = engine::Vector3(0));
  void FixedPart(std::string_view name, engine::Transform* parent, engine::PrimitiveType shape, const MaterialPtr& mat, engine::Vector3 pos,
                 engine::Vector3 scale, engine::Vector3 euler = engine::Vector3(0));

  // Whether every slot was walked: a re-shape that ends early or short found a body it did not build.
  bool complete() const;
  bool building() const { return building_; }

  std::vector<engine::Ref<engine::Rigidbody>> bones;  // made by this build

 private:
  engine::Transform* Slot(std::string_view name, engine::Transform* parent, bool mesh);

  engine::ModelBuilder parts_;
  MonsterRig& rig_;
  const MaterialPtr& fill_;
  bool building_;
  std::vector<engine::Ref<engine::Renderer>>& renderers_;
  engine::Model* model_;
  size_t cursor_ = 0;
  size_t bone_ = 0;
  bool ok_ = true;
};
