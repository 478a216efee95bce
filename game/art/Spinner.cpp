/*
 * Accumulates Euler angles from the pose at enabling and writes them as the world rotation each
 * update.
 */
#include "game/art/Spinner.h"

#include "engine/core/Engine.h"

void Spinner::OnEnable() { lastEulerAngles = engine::math::EulerAngles(transform()->rotation()); }

void Spinner::Update() {
  lastEulerAngles += rotationSpeed * engine().time().deltaTime();
  transform()->SetRotation(engine::math::Euler(lastEulerAngles));
}
