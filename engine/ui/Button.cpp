/*
 * Pointer events set flags from which state() works out the look afresh and ApplyTint paints it; a
 * click event goes on to Press only if a down event armed it.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

bool Button::IsInteractable() const { return interactable && CanvasGroup::Resolve(gameObject()).interactable; }

Button::State Button::state() const {
  if (!IsInteractable()) return State::Disabled;
  // Sliding off gives Normal but leaves held_ set, so sliding back gives Pressed again.
  return held_ && inside_ ? State::Pressed : State::Normal;
}

void Button::Press() {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent&) {
  held_ = true;
  pressedWhileUp_ = true;
  inside_ = true;
  ApplyTint();
}

void Button::OnPointerInside(bool inside) {
  inside_ = inside;
  ApplyTint();
}

void Button::OnPointerUp(const PointerEvent&) {
  held_ = false;
  inside_ = false;
  ApplyTint();
}

void Button::OnPointerClick(const PointerEvent&) {
  if (!pressedWhileUp_) return;
  // Spent before Press, so another click event needs a new down event first.
  pressedWhileUp_ = false;
  Press();
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnDisable() {
  held_ = inside_ = pressedWhileUp_ = false;
  if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint) g->SetTint(normalColor);
}

// The interactable flags here and in the groups above are plain fields that change without notice,
// so the tint is recomputed each frame.
void Button::Update() { ApplyTint(); }

void Button::ApplyTint() {
  Graphic* g = targetGraphic.Get();
  if (!g || transition != Transition::ColorTint) return;
  State s = state();
  Color c = s == State::Disabled ? disabledColor : s == State::Pressed ? pressedColor : normalColor;
  g->SetTint({c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier, c.a});
}

}  // namespace engine::ui
