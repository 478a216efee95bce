#pragma once
// Tween shortcuts for UI components. Colours and fades of images, texts and canvas groups
// come from TweenShortcuts.h (they are ColorTweenable):
//   DOFade(canvasGroup, 0.0f, 0.3f);  DOColor(image, Color::Red(), 0.2f);
//   DOFillAmount(image, 1.0f, 10.0f).SetEase(Ease::Linear).OnComplete(...);
//   DOAnchorPos(rect, {0, -277}, 0.5f);
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Tween DOFillAmount(Image* image, float end, float duration);
Tween DOAnchorPos(RectTransform* rect, Vector2 end, float duration);
Tween DOAnchorPosX(RectTransform* rect, float end, float duration);
Tween DOAnchorPosY(RectTransform* rect, float end, float duration);
Tween DOSizeDelta(RectTransform* rect, Vector2 end, float duration);

}  // namespace engine::ui
