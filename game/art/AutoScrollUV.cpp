/*
 * Start takes over the offset the material already has, and Update advances it by the frame time
 * and writes it back.
 */
#include "game/art/AutoScrollUV.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

void AutoScrollUV::Start() {
  if (!rend) rend = engine::Ref<engine::Renderer>(GetComponent<engine::MeshRenderer>());
  if (engine::Renderer* r = rend.Get())
    if (engine::Material* m = r->material(targetMaterialSlot)) offset = m->GetTextureOffset(propertyName);
}

void AutoScrollUV::Update() {
  // Advances even while the renderer or material is missing, so the scroll does not fall behind.
  offset += scrollSpeed * engine().time().deltaTime();
  if (engine::Renderer* r = rend.Get())
    if (engine::Material* m = r->material(targetMaterialSlot)) m->SetTextureOffset(propertyName, offset);
}
