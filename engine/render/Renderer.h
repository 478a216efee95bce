#pragma once
// A drawable component. Material slot 0 is the main material; each slot draws the mesh with
// its material. Game code changes looks through materials and property blocks and never
// calls the renderer system.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/render/Geometry.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Behaviour {
 public:
  // Blob shadow under the object while on (see RenderSystem).
  bool castShadows = true;

  std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms);
  int materialCount() const { return static_cast<int>(materials_.size()); }
  // This renderer's own copy of the material in `slot`, made on first call (the shared asset
  // is left unchanged). Null when the slot has no material.
  Material* material(int slot = 0);

  // Per-renderer overrides of material values (colour, texture, offset and scale, floats).
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }
  bool HasPropertyBlock() const { return !block_.isEmpty(); }

  // World-space box around what it draws.
  virtual Bounds bounds() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  size_t worldIndex_ = SIZE_MAX;  // the slot in the render world's list
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;  // which slots hold this renderer's own copy; empty until one does
  MaterialPropertyBlock block_;
};

class Mesh;

class MeshRenderer : public Renderer {
 public:
  std::shared_ptr<Mesh> mesh;
  // Cheaper stand-ins, the same shape with fewer triangles, for when it is small on the
  // camera's picture (a crowd far down the road). Each is drawn while the mesh would stand fewer
  // than its belowPixels tall; of those that apply, the one with the smallest size wins.
  // Entries without a mesh are skipped.
  struct Lod {
    std::shared_ptr<Mesh> mesh;
    float belowPixels = 0.0f;
  };
  std::array<Lod, 3> lods;
  Bounds bounds() const override;
};

}  // namespace engine
