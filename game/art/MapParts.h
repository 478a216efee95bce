#pragma once
// Small builders for the map's prefabs: primitive parts with shared materials, tagged trigger
// boxes, and the palette every map piece draws with (one material per colour, so that many
// copies batch together).
#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {
class Engine;
class GameObject;
class Material;
class MeshRenderer;
class Transform;
class WorldText;
class ParticleSystem;
class BoxCollider;
}  // namespace engine

class MapParts {
 public:
  // A lit material of one colour (transparent when alpha < 1).
  static std::shared_ptr<engine::Material> Solid(const engine::Color& c, std::string_view name);

  // A child with a MeshRenderer of the shared primitive mesh.
  static engine::MeshRenderer* Part(engine::Engine& e, engine::Transform* parent, engine::PrimitiveType shape,
                                    const std::shared_ptr<engine::Material>& material, engine::Vector3 position,
                                    engine::Vector3 scale, engine::Vector3 euler = {0, 0, 0}, std::string_view name = "Part");
  // A trigger box on `go` with a kinematic body, so that it meets colliders that have none.
  static engine::BoxCollider* Trigger(engine::GameObject* go, engine::Vector3 center, engine::Vector3 size);
  // A label facing the crowd (readable from -z).
  static engine::WorldText* Label(engine::Engine& e, engine::Transform* parent, engine::Vector3 position, float size,
                                  std::string_view name);
  // A soft looping glow or dust effect; its start colour is set by the gate.
  static engine::ParticleSystem* Glow(engine::Engine& e, engine::Transform* parent, engine::Vector3 position, float radius,
                                      float size, std::string_view name);
};
