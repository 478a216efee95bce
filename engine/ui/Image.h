#pragma once
// Shows a sprite (or plain colour without one) over its rectangle: stretched (Simple),
// 9-sliced by the sprite's border (Sliced), or partly drawn by fillAmount (Filled):
// Horizontal (origin 0 left, 1 right), Vertical (0 bottom, 1 top) or Radial360 (origin
// 0 bottom, 1 right, 2 top, 3 left; the angle is measured in the rectangle's normalised
// space, so a quarter fill covers a quarter of any rectangle).
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  SpriteRef sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float pixelsPerUnitMultiplier = 1.0f;

  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1]; not-a-number reads as 0.
  void SetFillAmount(float v);

  // Sizes the rectangle to the sprite's texels (scaled by the canvas's reference pixels
  // per unit over the sprite's), with both anchors at the current minimum anchor.
  void SetNativeSize();

  void PopulateMesh(UiMesh& mesh) override;
  const Texture* mainTexture() const override;

 private:
  void AddSimple(UiMesh& mesh, Rect r, Rect uv, const Color& c) const;
  void AddSliced(UiMesh& mesh, Rect r, Rect uv, const Color& c) const;
  void AddFilled(UiMesh& mesh, Rect r, Rect uv, const Color& c) const;
  Rect AspectRect(Rect r) const;

  float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
