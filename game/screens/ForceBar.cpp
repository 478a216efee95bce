/*
 * Sweeps a handle back and forth along a bar and reads a value from where it stands; pausing the
 * sweep fixes the value that GetValue returns.
 */
#include "game/screens/ForceBar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

int ForceBar::ValueAt(float x, float minPosition, float maxPosition, const std::vector<int>& values) {
  if (values.empty()) return 1;
  const float width = maxPosition - minPosition;
  // Written as a negation so that a not-a-number width is caught too.
  if (!(width > 0.0f)) return values.front();
  const int n = static_cast<int>(values.size());
  // With 5 values over a width of 500, an offset of 250 falls in segment 2. An offset of 500 gives
  // 5, which the clamp brings back to 4.
  const int segment = static_cast<int>(std::floor((x - minPosition) / (width / static_cast<float>(n))));
  return values[static_cast<size_t>(std::clamp(segment, 0, n - 1))];
}

int ForceBar::GetValue() const {
  engine::ui::RectTransform* h = handle.Get();
  return ValueAt(h ? h->anchoredPosition().x : MinPosition, MinPosition, MaxPosition, values);
}

void ForceBar::OnEnable() {
  engine::ui::RectTransform* h = handle.Get();
  if (!h) return;
  // The old sweep is ended first, so two tweens never pull the same handle.
  handleAnimation.Kill();
  h->SetAnchoredPosition({MinPosition, h->anchoredPosition().y});
  handleAnimation = engine::ui::DOAnchorPosX(h, MaxPosition, sweepSeconds).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
}

void ForceBar::OnDisable() { handleAnimation.Kill(); }

void ForceBar::StopRunning() { handleAnimation.Pause(); }
