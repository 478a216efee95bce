/*
 * Fits a canvas to the screen. usableHeight takes off the bottom inset, scaleFactor turns the
 * screen size into pixels per unit, and ApplyScreen uses both to size, place and scale the root
 * rectangle. Enabling and disabling register the canvas with the UiSystem and remove it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

// With a 1080x1920 reference on a 1080x2400 screen, the width ratio is 1 and the height ratio
// 1.25; a match of 0.5 averages their logarithms and gives about 1.118. Unusable sizes return 1,
// which keeps the logarithms and later divisions valid.
float Canvas::scaleFactor() const {
  const Screen& s = engine().screen();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || s.width <= 0 || s.height <= 0) return 1.0f;
  float lw = std::log2(static_cast<float>(s.width) / referenceResolution.x);
  float lh = std::log2(static_cast<float>(s.height) / referenceResolution.y);
  // Above an inset the whole layout shrinks to the height left, as an app's view does when the
  // system takes the bottom of the screen: nothing moves off the top or under the inset.
  return std::exp2(math::LerpUnclamped(lw, lh, math::Clamp01(matchWidthOrHeight))) * (usableHeight() / static_cast<float>(s.height));
}

float Canvas::usableHeight() const {
  const Screen& s = engine().screen();
  const float h = static_cast<float>(s.height);
  // The inset counts for at most half the screen, so the usable height, and with it the scale,
  // can't fall to zero.
  return ignoreBottomInset ? h : h - std::clamp(static_cast<float>(s.bottomInset), 0.0f, h * 0.5f);
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

// The walk goes on past the first match, so the last one found, the highest, wins.
Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  return root;
}

RectTransform* Canvas::rectTransform() {
  RectTransform* rt = GetComponent<RectTransform>();
  return rt ? rt : gameObject()->AddComponent<RectTransform>();
}

void Canvas::ApplyScreen() {
  RectTransform* rt = rectTransform();
  const Screen& s = engine().screen();
  float k = scaleFactor();
  const float inset = static_cast<float>(s.height) - usableHeight();
  // At scale 1 before the inset, 1080x2400 with an inset of 240 gives k = 0.9 and a size of
  // 1200x2400 units: the height in units is kept and the width grows.
  Vector2 size{static_cast<float>(s.width) / k, (static_cast<float>(s.height) - inset) / k};
  if (rt->anchorMin() != Vector2(0.5f) || rt->anchorMax() != Vector2(0.5f)) rt->SetAnchors(Vector2(0.5f), Vector2(0.5f));
  if (rt->pivot() != Vector2(0.5f)) rt->SetPivot(Vector2(0.5f));
  if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
  // The overlay ignores whatever 3D parent the canvas object has.
  Transform* t = transform();
  Vector3 parentScale = t->parent() ? t->parent()->lossyScale() : Vector3(1);
  // Stands in 1 for a scale near zero, so the divisions below stay finite.
  auto safe = [](float v) { return std::fabs(v) < 1e-12f ? 1.0f : v; };
  t->SetPosition({s.width * 0.5f, inset + (s.height - inset) * 0.5f, 0});
  t->SetRotation(Quaternion(1, 0, 0, 0));
  // Dividing by the parent's scale cancels it: k = 0.9 under a parent scaled by 2 gives a local
  // 0.45.
  t->SetLocalScale({k / safe(parentScale.x), k / safe(parentScale.y), 1.0f / safe(parentScale.z)});
}

void Canvas::Awake() { rectTransform(); }

void Canvas::OnEnable() { engine().GetSystem<UiSystem>().RegisterCanvas(this); }

void Canvas::OnDisable() {
  if (UiSystem* ui = engine().FindSystem<UiSystem>()) ui->UnregisterCanvas(this);
}

}  // namespace engine::ui
