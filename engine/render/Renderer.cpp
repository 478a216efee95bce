/*
 * Manages a renderer's material slots and its entry in the RenderWorld list while enabled. Slots
 * start out shared; material() swaps in a clone on first access and marks the slot in owned_, so
 * later calls return the same clone.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
  } else {
    materials_[0] = std::move(m);
    // Without this reset, material() would hand out the new shared material itself, and edits
    // would reach its other users.
    if (!owned_.empty()) owned_[0] = false;
  }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms) {
  materials_ = std::move(ms);
  owned_.clear();
}

Material* Renderer::material(int slot) {
  if (slot < 0 || slot >= materialCount()) return nullptr;
  auto i = static_cast<size_t>(slot);
  if (!materials_[i]) return nullptr;
  // The flags can lag behind the slots: SetSharedMaterials leaves them empty.
  if (owned_.size() < materials_.size()) owned_.resize(materials_.size(), false);
  if (!owned_[i]) {
    materials_[i] = materials_[i]->Clone();
    owned_[i] = true;
  }
  return materials_[i].get();
}

void Renderer::OnEnable() { engine().GetSystem<RenderWorld>().Add(this); }
void Renderer::OnDisable() { engine().GetSystem<RenderWorld>().Remove(this); }

Bounds MeshRenderer::bounds() const {
  if (!mesh) return {transform()->position(), {0, 0, 0}};
  return mesh->bounds().Transformed(transform()->localToWorldMatrix());
}

}  // namespace engine
