#pragma once
// The layout of a UI element inside its parent's rectangle. Anchors are fractions of the
// parent's rectangle; the pivot is a fraction of this rectangle; the anchored position is
// the pivot's offset from the anchor reference point; the size delta is what the size
// adds to the anchors' span. Rotation and scale are the Transform's own local values.
//
// The Transform's local position is kept equal to where the pivot sits in the parent's
// space, so Transform::position() of a screen-space element is its pivot in screen pixels.
// Moving the Transform directly (a tween of position) is read back as a new anchored
// position at the next layout.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace engine::ui {

class RectTransform : public Component {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition();
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  // Stretches over the whole parent (anchors 0..1, no offsets).
  void StretchToParent();
  // Sets the size along one axis (0 = x, 1 = y) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Offsets of the lower-left and upper-right corners from their anchors.
  Vector2 offsetMin();
  Vector2 offsetMax();
  void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);

  // This element's rectangle in its own space (the pivot is the origin).
  Rect rect() const;
  // The rectangle's corners in world space (screen pixels under an overlay canvas):
  // lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vector3 out[4]);
  // The point of this element's plane under a screen point, in its own space; false when
  // the plane is seen edge-on.
  bool ScreenToLocal(Vector2 screen, Vector2& local);
  bool ContainsScreenPoint(Vector2 screen);

  // The parent's RectTransform, or null at a root.
  RectTransform* parentRect() const;

  // Brings the Transform's local position up to date with the layout (and takes over a
  // position someone set on the Transform). The UI system runs it over every canvas each
  // frame, parents first; setters run it for this element.
  void SyncLayout();
  // The same for a walk down the tree that knows the parent's rectangle (null: the parent has
  // no RectTransform); answers this element's rectangle, for its children.
  Rect SyncLayoutUnder(const Rect* parent);

 private:
  Vector2 ReferencePoint() const;
  std::optional<Rect> ParentRectNow() const;  // the parent's rectangle; none without a RectTransform
  Rect RectIn(const Rect* parent) const;
  Vector2 ReferencePointIn(const Rect* parent) const;
  void Pull() { Pull(ReferencePoint()); }
  void Push() { Push(ReferencePoint()); }
  void Pull(Vector2 reference);
  void Push(Vector2 reference);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchoredPosition_{0, 0};
  Vector2 lastWritten_{0, 0};
  bool written_ = false;
  // The last walk's inputs and answer: while the parent's rectangle is the same bit for bit, no
  // setter ran (Push) and nobody moved the Transform, the walk would compute the same again.
  Rect laidOutParent_{};
  Rect laidOutRect_{};
  bool laidOutUnderRect_ = false;
  bool laidOut_ = false;
};

}  // namespace engine::ui
