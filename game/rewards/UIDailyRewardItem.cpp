#include "game/rewards/UIDailyRewardItem.h"
#include "engine/ui/LocalizedText.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UIDailyRewardItem::Init(int day, int state) {
  if (auto* t = textDay.Get()) engine::ui::LocalizedText::Set(t, "daily.day", {{"n", day}});
  if (auto* t = textCoin.Get()) t->SetText(fmt::format("{}", coinValue));
  InitState(state);
}

void UIDailyRewardItem::InitState(int state) {
  // The ordinary look is laid down first, and states 1 and 2 then change it. State 3 therefore
  // needs no branch of its own.
  engine::ui::Image* bg = imageBackground.Get();
  if (auto* o = coatingObject.Get()) o->SetActive(false);
  if (bg) bg->sprite = spriteBackgrounds[1];
  const bool collected = state == 1;
  // Every state sets the whole look: a cell reused after the cycle wraps keeps nothing of a
  // collected day.
  if (auto* t = textCoin.Get()) t->gameObject()->SetActive(!collected);
  if (auto* i = iconMoney.Get()) i->gameObject()->SetActive(!collected);
  // White takes the grey tint off again when the cell is no longer collected.
  if (bg) bg->color = collected ? engine::Color(0.3f, 0.3f, 0.3f, 1.0f) : engine::Color::White();
  if (collected) {
    if (auto* o = coatingObject.Get()) o->SetActive(true);
  } else if (state == 2 && bg) {
    bg->sprite = spriteBackgrounds[0];
  }
}

void UIDailyRewardItem::SetToNormalBackground() {
  if (auto* bg = imageBackground.Get()) bg->sprite = spriteBackgrounds[1];
}
