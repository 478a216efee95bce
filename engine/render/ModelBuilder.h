#pragma once
// Builds a compound model from primitives: a root object carrying a Model, and one child
// object with a MeshRenderer per part (parts may hang under other parts). The meshes are the
// shared primitives of RenderWorld, so many copies of a model draw as one instanced batch
// per part.
#include <functional>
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
  bool inModel = true;  // listed in the root's Model (its blob shadow takes it into account)
};

class ModelBuilder {
 public:
  // Sets a part's mesh once its shape and scale are known, e.g. coarser stand-ins for small
  // parts; without one a part draws the shared primitive.
  using MeshChoice = std::function<void(MeshRenderer& renderer, PrimitiveType shape, const Vector3& scale)>;

  ModelBuilder(Engine& engine, std::string_view name, Transform* parent = nullptr);
  // Parts under a root that already exists; its Model, when it has one, lists them.
  ModelBuilder(Engine& engine, GameObject* root, MeshChoice choice = {});

  MeshRenderer* Add(const PartSpec& part);
  // An object without a mesh among the parts: a joint, a muzzle, a place to hang parts on.
  Transform* Pivot(std::string_view name, Transform* parent, const Vector3& position, const Vector3& eulerAngles = Vector3(0));
  // Gives a renderer the mesh of `shape` at `scale`, as Add does.
  void Shape(MeshRenderer& renderer, PrimitiveType shape, const Vector3& scale) const;

  GameObject* root() const { return root_; }
  Model* model() const { return model_; }

 private:
  Engine& engine_;
  GameObject* root_;
  Model* model_;
  MeshChoice choice_;
};

}  // namespace engine
