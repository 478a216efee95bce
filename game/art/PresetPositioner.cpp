/*
 * Restores a stored pose on enable. SetPosition and OnEnable both read isLocally, so it must keep
 * its value between storing and restoring, or local numbers would be applied as world ones.
 */
#include "game/art/PresetPositioner.h"

#include "engine/core/Transform.h"

void PresetPositioner::OnEnable() {
  if (!canSet) return;
  engine::Transform* t = transform();
  if (isLocally) {
    t->SetLocalPosition(presetPosition);
    t->SetLocalRotation(presetRotation);
  } else {
    t->SetPosition(presetPosition);
    t->SetRotation(presetRotation);
  }
  t->SetLocalScale(presetScale);
}

void PresetPositioner::SetPosition() {
  engine::Transform* t = transform();
  presetPosition = isLocally ? t->localPosition() : t->position();
  presetRotation = isLocally ? t->localRotation() : t->rotation();
  presetScale = t->localScale();
}
