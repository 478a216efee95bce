#pragma once
// A pressable control. A click (press and release on the button, no drag between) calls
// onClick while the button is interactable, including through every CanvasGroup above it.
// The target graphic (by default the Image on the same object) shows the state by a colour
// tint: normal, pressed while the pointer is held over it, disabled when not interactable.
// Only a press that began while the button was up clicks it: a finger already down when its
// screen opened (a drag still steering, a press on the screen's earlier showing) never does.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Graphic;

class Button : public Behaviour, public PointerHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class State { Normal, Pressed, Disabled };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor = Color::Bytes(200, 200, 200);
  Color disabledColor = Color::Bytes(200, 200, 200, 128);
  float colorMultiplier = 1.0f;

  UiEvent<> onClick;

  // interactable here and in every enabled CanvasGroup above.
  bool IsInteractable() const;
  State state() const;
  // Calls onClick as a click would (when interactable and active).
  void Press();

  bool WantsPress() const override { return true; }
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerInside(bool inside) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;

  void Awake() override;
  void OnDisable() override;
  void Update() override;
  // Applies the state's tint to the target graphic now (the UI system does each frame).
  void ApplyTint();

 private:
  bool held_ = false;
  bool inside_ = false;
  bool pressedWhileUp_ = false;  // this press began since the button was last enabled
};

}  // namespace engine::ui
