#include "engine/render/RenderWorld.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace engine {

std::shared_ptr<Mesh> RenderWorld::Primitive(PrimitiveType type) {
  auto& slot = primitives_[static_cast<size_t>(type)];
  if (!slot) slot = Mesh::Create(type);
  return slot;
}

std::shared_ptr<Mesh> RenderWorld::CoarsePrimitive(PrimitiveType type) {
  auto& slot = coarsePrimitives_[static_cast<size_t>(type)];
  if (!slot) slot = Mesh::CreateCoarse(type);
  return slot;
}

Camera* RenderWorld::mainCamera() const {
  Camera* best = nullptr;
  for (Camera* c : cameras_)
    if (c->CompareTag("MainCamera") && (!best || c->depth < best->depth)) best = c;
  if (best) return best;
  return cameras_.empty() ? nullptr : cameras_.front();
}

Light* RenderWorld::mainLight() const { return lights_.empty() ? nullptr : lights_.front(); }

}  // namespace engine
