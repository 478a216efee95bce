/*
 * Hides its object once the first touch moves; a finger held still leaves it visible.
 */
#include "game/screens/UITut.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"

void UITut::Update() {
  const engine::Input& in = engine().input();
  if (in.touchCount() >= 1 && in.GetTouch(0).phase == engine::TouchPhase::Moved) gameObject()->SetActive(false);
}
