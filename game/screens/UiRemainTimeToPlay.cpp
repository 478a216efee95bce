/*
 * Formats the remaining time into the label and, near the end, uses the label's previous text to
 * tell when a new second has begun.
 */
#include "game/screens/UiRemainTimeToPlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/kit/Helper.h"

void UiRemainTimeToPlay::SetLayout(float time) {
  time = std::max(time, 0.0f);
  timeRemain = time;
  const int whole = static_cast<int>(std::lround(time));
  const std::string text = Helper::FormatTime(whole / 60, whole % 60, false);
  engine::ui::Text* label = txtTime.Get();
  // Comparing texts fires the effects once per shown second, however often this is called: 4.9 and
  // 4.6 both read 5, and the next effect comes when 4 appears.
  if (timeRemain < 5.0f && label && label->text() != text) {
    ++effects_;
    label->color = engine::Color(1, 0, 0, 1);
    engine::DOPunchScale(label->transform(), engine::Vector3(1.2f), 0.2f, 5, 1.0f);
    if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundOverTime();
  }
  if (label) label->SetText(text);
}

void UiRemainTimeToPlay::ActiveUI(bool isActive) {
  gameObject()->SetActive(isActive);
  // SetLayout() never takes the red away, so a reused countdown needs this reset.
  if (engine::ui::Text* label = txtTime.Get()) label->color = engine::Color::White();
}
