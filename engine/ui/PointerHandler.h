#pragma once
// What a UI component implements to receive the pointer from the UI system. The press goes
// to the nearest handler at or above the hit graphic that wants presses; a drag to the
// nearest one that wants drags. Once a drag starts, the press is let go without a click.
// Handlers on behaviours that are not active and enabled receive nothing.
#include "engine/core/Math.h"

namespace engine::ui {

struct PointerEvent {
  Vector2 position{0, 0};       // screen pixels, origin bottom-left
  Vector2 pressPosition{0, 0};  // where the press started
  Vector2 delta{0, 0};          // since the previous event
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool WantsPress() const { return false; }
  virtual bool WantsDrag() const { return false; }
  virtual void OnPointerDown(const PointerEvent&) {}
  // Every frame of a press: whether the pointer is over this handler now.
  virtual void OnPointerInside(bool /*inside*/) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // Press and release on the same handler with no drag in between.
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace engine::ui
