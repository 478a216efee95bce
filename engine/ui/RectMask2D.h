#pragma once
// Clips the drawing and the pointer hits of everything below this element to its rectangle
// (axis-aligned on screen; a rotated mask clips to its screen bounds). A scroll view's viewport.
#include "engine/core/Behaviour.h"

namespace engine::ui {

class RectMask2D : public Behaviour {};

}  // namespace engine::ui
