/*
 * Builds tweens for UI components by pairing a getter and a setter with an end value and a
 * duration. Single floats go through DOFloat, while whole vectors go through Vec2Tween, which
 * packs them into a Vector3 for the TweenManager of the rect's engine.
 */
#include "engine/ui/UiTweens.h"

namespace engine::ui {

Tween DOFillAmount(Image* image, float end, float duration) {
  return DOFloat(image, [image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); }, end, duration);
}

namespace {
// Vector2 values ride in a Vector3 (z unused), which the tween core supports.
template <class Get, class Set>
Tween Vec2Tween(RectTransform* rect, Get get, Set set, Vector2 end, float duration) {
  // A null rect yields an empty Tween, because the engine is reached through the rect.
  if (!rect) return {};
  return rect->engine().GetSystem<TweenManager>().To(
      rect, [rect, get] { Vector2 v = get(rect); return Vector3(v.x, v.y, 0); },
      [rect, set](const Vector3& v) { set(rect, Vector2(v.x, v.y)); }, Vector3(end.x, end.y, 0), duration);
}
Vector2 GetPos(RectTransform* r) { return r->anchoredPosition(); }
void SetPos(RectTransform* r, Vector2 v) { r->SetAnchoredPosition(v); }
}  // namespace

Tween DOAnchorPos(RectTransform* rect, Vector2 end, float duration) { return Vec2Tween(rect, GetPos, SetPos, end, duration); }

Tween DOAnchorPosX(RectTransform* rect, float end, float duration) {
  // Only x is driven. The setter reads the current y on each call, so a separate tween on y can
  // run at the same time without either one undoing the other.
  return DOFloat(rect, [rect] { return rect->anchoredPosition().x; },
                 [rect](float v) { rect->SetAnchoredPosition({v, rect->anchoredPosition().y}); }, end, duration);
}

Tween DOAnchorPosY(RectTransform* rect, float end, float duration) {
  return DOFloat(rect, [rect] { return rect->anchoredPosition().y; },
                 [rect](float v) { rect->SetAnchoredPosition({rect->anchoredPosition().x, v}); }, end, duration);
}

Tween DOSizeDelta(RectTransform* rect, Vector2 end, float duration) {
  return Vec2Tween(rect, [](RectTransform* r) { return r->sizeDelta(); }, [](RectTransform* r, Vector2 v) { r->SetSizeDelta(v); }, end, duration);
}

}  // namespace engine::ui
