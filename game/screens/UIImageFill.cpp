/*
 * Sets an image's fill at once or through a tween, keeping a single tween that each call replaces.
 */
#include "game/screens/UIImageFill.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

void UIImageFill::SetValue(float percent, float t) {
  engine::ui::Image* img = image.Get();
  if (!img) return;
  percent = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 1.0f);
  // Killed before t is checked, so an old glide cannot overwrite a value set at once.
  tween.Kill();  // where it stands
  if (t == 0.0f) {
    img->SetFillAmount(percent);
    return;
  }
  // Interpolating from not-a-number would give not-a-number, so the glide starts from the target.
  if (std::isnan(img->fillAmount())) img->SetFillAmount(percent);
  tween = engine().GetSystem<engine::TweenManager>()
              .To(img, [img] { return img->fillAmount(); }, [img](float v) { img->SetFillAmount(v); }, percent, t)
              .SetEase(engine::Ease::InOutCubic);
}
