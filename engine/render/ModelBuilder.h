#pragma once
// Builds a compound model from primitives: a root object carrying a Model, and one child
// object with a MeshRenderer per part (parts may hang under other parts). The meshes are the
// shared primitives of RenderWorld, so many copies of a model draw as one instanced batch
// per part.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class Engine;
class GameObject;
class Material;
class MeshRenderer;
class Model;
class Transform;

struct PartSpec {
  std::string name = "Part";
  PrimitiveType shape = PrimitiveType::Box;
  std::shared_ptr<Material> material;
  Vector3 position{0, 0, 0};  // local, in the parent part (or the root)
  Vector3 scale{1, 1, 1};
  Vector3 eulerAngles{0, 0, 0};
  Transform* parent = nullptr;  // none: the model's root
  bool castShadows = true;
};

class ModelBuilder {
 public:
  ModelBuilder(Engine& engine, std::string_view name, Transform* parent = nullptr);

  MeshRenderer* Add(const PartSpec& part);
  GameObject* root() const { return root_; }
  Model* model() const { return model_; }

 private:
  Engine& engine_;
  GameObject* root_;
  Model* model_;
};

}  // namespace engine
