#pragma once
// Base of everything a canvas draws (Image, RawImage, Text). It has a colour, takes part in
// pointer hits while raycastTarget is on (even when fully transparent, so invisible panels
// block touches), and builds its triangles in its own rectangle's space.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/ColorTweenable.h"
#include "engine/ui/UiMesh.h"

namespace engine {
class Texture;
}  // namespace engine

namespace engine::ui {

class Canvas;
class RectTransform;

// How the renderer samples a graphic's texture.
enum class UiMaterial { Sprite, FontSdf };

class Graphic : public Behaviour, public ColorTweenable {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform();
  // The root canvas this graphic is drawn on, or null outside any canvas.
  Canvas* canvas();

  // A control's state colour (pressed, disabled) multiplied into color when drawn.
  Color tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }
  Color drawColor() const { return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a}; }

  // True when the screen point hits this graphic (its rectangle by default).
  virtual bool Raycast(Vector2 screenPoint);
  // Appends this graphic's triangles, coloured with drawColor().
  virtual void PopulateMesh(UiMesh& mesh) = 0;
  // The texture to sample; null draws with plain white.
  virtual const Texture* mainTexture() const { return nullptr; }
  virtual UiMaterial material() const { return UiMaterial::Sprite; }

  // Colour tweens (DOColor, DOFade, TweenAnimation) drive `color`.
  Color tweenColor() const override { return color; }
  void SetTweenColor(const Color& c) override { color = c; }

  void Awake() override;

 private:
  Color tint_ = Color::White();
};

}  // namespace engine::ui
