/*
 * Turns drags and page requests into movement of the content's anchored x, and keeps the selected
 * page in step with it. A drag moves the content directly and builds up a velocity; its end picks
 * a page and hands it to GoToPage, which sets the target that Update approaches frame by frame.
 * With neither a drag nor a snap running, Update derives the page from where the content lies.
 */
#include "engine/ui/PagedScrollView.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

int PagedScrollView::pageCount() const {
  if (pageCountOverride > 0) return pageCountOverride;
  RectTransform* c = content.Get();
  if (!c) return 1;
  int n = 0;
  for (Transform* t : c->transform()->children())
    if (t->gameObject()->activeSelf()) ++n;
  return std::max(n, 1);
}

float PagedScrollView::PageWidth() const {
  if (pageWidth > 0) return pageWidth;
  RectTransform* v = viewport.Get();
  if (!v) v = GetComponent<RectTransform>();
  float w = v ? v->rect().width : 0.0f;
  // A missing or zero width becomes 1, because NearestPage divides by the result.
  return w > 0 ? w : 1.0f;
}

float PagedScrollView::ContentX() const {
  RectTransform* c = content.Get();
  return c ? c->anchoredPosition().x : 0.0f;
}

void PagedScrollView::SetContentX(float x) {
  if (RectTransform* c = content.Get()) c->SetAnchoredPosition({x, c->anchoredPosition().y});
}

int PagedScrollView::NearestPage() const {
  // The content moves left as pages advance, hence the minus sign: with pages 300 wide, x = -460
  // gives 1.53, which rounds to page 2.
  int p = static_cast<int>(std::lround(-ContentX() / PageWidth()));
  return math::Clamp(p, 0, pageCount() - 1);
}

void PagedScrollView::Select(int page) {
  // Lets Update call this every frame at rest without repeating the event.
  if (page == page_) return;
  page_ = page;
  onPageChanged.Invoke(page);
}

void PagedScrollView::GoToPage(int page, bool animated) {
  page = math::Clamp(page, 0, pageCount() - 1);
  target_ = -static_cast<float>(page) * PageWidth();
  dragging_ = false;
  if (animated) {
    snapping_ = true;
  } else {
    snapping_ = false;
    SetContentX(target_);
  }
  Select(page);
}

float PagedScrollView::ScreenToCanvasX(const PointerEvent& e) const {
  // The pointer's motion in the content's parent space, so that canvas scale and any
  // scaling above the view are respected.
  RectTransform* c = content.Get();
  RectTransform* space = c ? c->parentRect() : nullptr;
  if (!space) return e.delta.x;
  Vector2 a, b;
  if (!space->ScreenToLocal(e.position - e.delta, a) || !space->ScreenToLocal(e.position, b)) return e.delta.x;
  return b.x - a.x;
}

void PagedScrollView::OnBeginDrag(const PointerEvent& e) {
  dragging_ = true;
  snapping_ = false;
  velocity_ = 0;
  dragStartPage_ = page_;
  OnDrag(e);
}

void PagedScrollView::OnDrag(const PointerEvent& e) {
  float dx = ScreenToCanvasX(e);
  float x = ContentX();
  float minX = -static_cast<float>(pageCount() - 1) * PageWidth();
  // Past either end the content follows at half speed.
  if ((x > 0 && dx > 0) || (x < minX && dx < 0)) dx *= 0.5f;
  SetContentX(x + dx);
  float dt = engine().time().unscaledDeltaTime();
  // Averages old and new speed equally: from rest, a steady 1000 units per second reads as 500,
  // then 750. A frame of zero length is left out, as it would divide by zero.
  if (dt > 0) velocity_ = math::LerpUnclamped(velocity_, dx / dt, 0.5f);
}

void PagedScrollView::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
  int page = NearestPage();
  // A flick adds a page only if the drag ended nearest the page it began on, so a long fast drag
  // does not skip one. GoToPage clamps a step past either end.
  if (page == dragStartPage_ && std::fabs(velocity_) >= flickSpeed) page += velocity_ < 0 ? 1 : -1;
  GoToPage(page, true);
}

void PagedScrollView::Update() {
  if (dragging_) return;
  if (snapping_) {
    float dt = engine().time().unscaledDeltaTime();
    float x = ContentX();
    // The exponential makes progress independent of frame rate: sharpness 14 and dt 0.016 cover
    // about 20% of the remaining distance.
    float nx = x + (target_ - x) * (1.0f - std::exp(-snapSharpness * dt));
    // The curve only approaches the target, so the last half unit is jumped to end the snap.
    if (std::fabs(target_ - nx) < 0.5f) {
      nx = target_;
      snapping_ = false;
    }
    SetContentX(nx);
    return;
  }
  Select(NearestPage());
}

}  // namespace engine::ui
