/*
 * Supplies what graphics share: a RectTransform added on demand, a rectangle hit test and the
 * lookup of the root canvas.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() {
  RectTransform* rt = GetComponent<RectTransform>();
  return rt ? rt : gameObject()->AddComponent<RectTransform>();
}

// The nearest canvas may be nested, so rootCanvas() climbs on to the top one.
Canvas* Graphic::canvas() {
  Canvas* c = gameObject()->GetComponentInParent<Canvas>();
  return c ? c->rootCanvas() : nullptr;
}

bool Graphic::Raycast(Vector2 screenPoint) { return rectTransform()->ContainsScreenPoint(screenPoint); }

void Graphic::Awake() { rectTransform(); }

}  // namespace engine::ui
