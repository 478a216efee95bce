/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a Transform
 * position, and reads outside moves back. Pull takes over a position that differs from
 * lastWritten_, and Push writes the position the layout gives. Setters change their field between
 * the two, while the layout walk runs both with the parent's rectangle passed down. Screen queries
 * first sync the chain of parents, since each element's place depends on the rectangle above it.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform()->parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

std::optional<Rect> RectTransform::ParentRectNow() const {
  if (RectTransform* p = parentRect()) return p->rect();
  return std::nullopt;
}

Rect RectTransform::rect() const {
  const std::optional<Rect> parent = ParentRectNow();
  return RectIn(parent ? &*parent : nullptr);
}

Rect RectTransform::RectIn(const Rect* parent) const {
  const Vector2 parentSize = parent ? parent->size() : Vector2(0, 0);
  // Anchors 0 to 1 in a parent 200 wide with a size delta of -20 give a width of 180; pivot 0.5
  // then puts the left edge at -90.
  Vector2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::ReferencePoint() const {
  const std::optional<Rect> parent = ParentRectNow();
  return ReferencePointIn(parent ? &*parent : nullptr);
}

Vector2 RectTransform::ReferencePointIn(const Rect* parent) const {
  if (!parent) return {0, 0};
  // The pivot picks a point between the anchors: 0.2 and 0.6 with pivot 0.5 give 0.4, which is x =
  // -20 in a parent running from -100 to 100.
  Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parent->min() + parent->size() * anchor;
}

void RectTransform::Pull(Vector2 reference) {
  Vector3 lp = transform()->localPosition();
  // Exact comparison is meant: Push stored these same values, so a difference means someone else
  // moved the Transform. Depth is not part of the layout and is left out.
  if (lp.x != lastWritten_.x || lp.y != lastWritten_.y) {
    anchoredPosition_ = Vector2(lp.x, lp.y) - reference;
    lastWritten_ = {lp.x, lp.y};
    laidOut_ = false;  // the next walk writes the position back from the new anchored one
  }
}

void RectTransform::Push(Vector2 reference) {
  // Every setter ends here, so this is what makes the next walk compute the rectangle again.
  laidOut_ = false;
  Vector2 p = reference + anchoredPosition_;
  Vector3 lp = transform()->localPosition();
  transform()->SetLocalPosition({p.x, p.y, lp.z});
  lastWritten_ = p;
}

void RectTransform::SyncLayout() {
  const std::optional<Rect> parent = ParentRectNow();
  SyncLayoutUnder(parent ? &*parent : nullptr);
}

Rect RectTransform::SyncLayoutUnder(const Rect* parent) {
  if (Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas()) {
    c->ApplyScreen();
    return rect();
  }
  // The parent's rectangle is compared bit for bit, and the Transform's position is checked as
  // well because moving it directly clears no flag here.
  if (laidOut_ && laidOutUnderRect_ == (parent != nullptr) && (!parent || std::memcmp(parent, &laidOutParent_, sizeof(Rect)) == 0)) {
    const Vector3 lp = transform()->localPosition();
    if (lp.x == lastWritten_.x && lp.y == lastWritten_.y) return laidOutRect_;
  }
  const Vector2 reference = ReferencePointIn(parent);
  // If nobody moved the Transform, Pull changes nothing and Push carries the element along with a
  // changed parent.
  Pull(reference);
  Push(reference);
  laidOutRect_ = RectIn(parent);
  laidOutUnderRect_ = parent != nullptr;
  if (parent) laidOutParent_ = *parent;
  // Set last, because both Pull and Push can clear it.
  laidOut_ = true;
  return laidOutRect_;
}

Vector2 RectTransform::anchoredPosition() {
  Pull();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Pull();
  anchoredPosition_ = v;
  Push();
}

// Pull must come before the change: the reference point depends on the anchors and pivot, so an
// outside move has to be measured against the old ones.
void RectTransform::SetAnchorMin(Vector2 v) {
  Pull();
  anchorMin_ = v;
  Push();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  Pull();
  anchorMax_ = v;
  Push();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Pull();
  anchorMin_ = min;
  anchorMax_ = max;
  Push();
}

void RectTransform::SetPivot(Vector2 v) {
  Pull();
  pivot_ = v;
  Push();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  Pull();
  sizeDelta_ = v;
  Push();
}

void RectTransform::StretchToParent() {
  Pull();
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  anchoredPosition_ = {0, 0};
  pivot_ = {0.5f, 0.5f};
  Push();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Pull();
  Vector2 parentSize{0, 0};
  if (RectTransform* p = parentRect()) parentSize = p->rect().size();
  int a = axis == 0 ? 0 : 1;
  // In a parent 400 wide with anchors 0.25 to 0.75, the anchors span 200, so a size of 300 needs a
  // delta of 100.
  sizeDelta_[a] = size - parentSize[a] * (anchorMax_[a] - anchorMin_[a]);
  Push();
}

Vector2 RectTransform::offsetMin() {
  Pull();
  return anchoredPosition_ - sizeDelta_ * pivot_;
}

Vector2 RectTransform::offsetMax() {
  Pull();
  return anchoredPosition_ + sizeDelta_ * (Vector2(1, 1) - pivot_);
}

void RectTransform::SetOffsets(Vector2 offMin, Vector2 offMax) {
  Pull();
  sizeDelta_ = offMax - offMin;
  // Inverse of offsetMin and offsetMax: offsets -40 and 60 with pivot 0.5 give a size delta of 100
  // and an anchored position of 10.
  anchoredPosition_ = offMin + sizeDelta_ * pivot_;
  Push();
}

static void SyncChain(RectTransform* rt) {
  if (!rt) return;
  // Parents go first, as an element's reference point is taken from its parent's rectangle.
  SyncChain(rt->parentRect());
  rt->SyncLayout();
}

void RectTransform::GetWorldCorners(Vector3 out[4]) {
  SyncChain(this);
  Rect r = rect();
  Matrix4 m = transform()->localToWorldMatrix();
  const Vector2 c[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  for (int i = 0; i < 4; ++i) out[i] = Vector3(m * Vector4(c[i].x, c[i].y, 0, 1));
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) {
  SyncChain(this);
  Matrix4 m = transform()->localToWorldMatrix();
  // Solve m * (lx, ly, 0, 1) = (screen, anything): the plane seen straight along z.
  float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  float det = a * d - b * c;
  // A zero scale or an edge-on plane leaves nothing to invert; local is then left unwritten.
  if (std::fabs(det) < 1e-12f) return false;
  float rx = screen.x - m[3][0], ry = screen.y - m[3][1];
  local = {(d * rx - b * ry) / det, (a * ry - c * rx) / det};
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) {
  Vector2 local;
  return ScreenToLocal(screen, local) && rect().Contains(local);
}

}  // namespace engine::ui
