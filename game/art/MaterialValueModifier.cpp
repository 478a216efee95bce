/*
 * Start takes the material's current value as the starting point, then Update steps it and writes
 * it back.
 */
#include "game/art/MaterialValueModifier.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

void MaterialValueModifier::Start() {
  rend = engine::Ref<engine::Renderer>(GetComponent<engine::MeshRenderer>());
  if (engine::Renderer* r = rend.Get())
    if (engine::Material* m = r->material(targetMaterialSlot)) value = m->GetFloat(propertyName);
}

void MaterialValueModifier::Advance() {
  value += speed;
  if (value < valueMin) {
    value = valueMin;
    speed = -speed;
  } else if (value > valueMax) {
    // Held at the limit before turning: 0.95 + 0.1 becomes 1.0, then 0.9. A start far outside the
    // range also returns at once.
    value = valueMax;
    speed = -speed;
  }
}

void MaterialValueModifier::Update() {
  Advance();
  if (engine::Renderer* r = rend.Get())
    if (engine::Material* m = r->material(targetMaterialSlot)) m->SetFloat(propertyName, value);
}
