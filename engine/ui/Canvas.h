#pragma once
// The root of a tree of UI elements drawn over the screen (screen-space overlay). Its
// rectangle covers the screen in canvas units: the screen size divided by scaleFactor,
// which scales the reference resolution to the screen (blending width and height matches
// logarithmically, as phone UIs do). Canvases draw in sortingOrder, higher on top; within
// one canvas, children draw after their parents and later siblings over earlier ones.
// The bottom inset of the screen (a banner) is left out of the root's rectangle, and the scale
// shrinks to the height left, so the whole layout stands above it. A Canvas below another Canvas is part of that canvas's tree; disabling it hides its subtree.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform;

class Canvas : public Behaviour {
 public:
  int sortingOrder = 0;
  Vector2 referenceResolution{1080, 1920};
  // 0 matches the width, 1 the height, values between blend them.
  float matchWidthOrHeight = 0.0f;
  // Sprites at this many pixels per unit show one texel per canvas unit (SetNativeSize).
  float referencePixelsPerUnit = 100.0f;
  // A root canvas stands above the screen's bottom inset, unless it covers the whole screen.
  bool ignoreBottomInset = false;

  // Screen pixels per canvas unit for the current screen (above its bottom inset).
  float scaleFactor() const;
  // The screen's height in pixels that this canvas covers.
  float usableHeight() const;
  // True when no Canvas sits above this one.
  bool isRootCanvas() const;
  // The top-most Canvas of the tree this object belongs to (itself when root).
  Canvas* rootCanvas();
  RectTransform* rectTransform();

  // Sizes and places the root over the screen; the UI system calls it each frame.
  void ApplyScreen();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui
