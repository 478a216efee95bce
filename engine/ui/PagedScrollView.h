#pragma once
// A horizontal scroll view of pages. `content` holds the pages side by side; page i is
// shown when the content's anchored x is -i * page width (page 0 at x = 0). A drag moves
// the content (with resistance past the ends); on release it snaps to the nearest page,
// or to the next one in the flick's direction after a fast flick. onPageChanged reports
// the selected page whenever it changes: on release, on GoToPage, and when someone
// moves the content directly while the view is at rest.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

class PagedScrollView : public Behaviour, public PointerHandler {
 public:
  Ref<RectTransform> content;
  // The visible area; this object's own rectangle when unset.
  Ref<RectTransform> viewport;
  float pageWidth = 0.0f;         // canvas units; 0 uses the viewport's width
  float snapSharpness = 14.0f;    // 1/s of the exponential approach to the page
  float flickSpeed = 800.0f;      // canvas units per second that count as a flick
  // Pages are the content's active children; explicit when above zero.
  int pageCountOverride = 0;

  UiEvent<int> onPageChanged;

  int pageCount() const;
  int currentPage() const { return page_; }
  bool isDragging() const { return dragging_; }
  bool isSnapping() const { return snapping_; }
  // Out-of-range pages are clamped. Without animation the content jumps at once.
  void GoToPage(int page, bool animated = true);
  float PageWidth() const;

  bool WantsDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

  void Update() override;

 private:
  float ContentX() const;
  void SetContentX(float x);
  float ScreenToCanvasX(const PointerEvent& e) const;
  void Select(int page);
  int NearestPage() const;

  int page_ = 0;
  bool dragging_ = false;
  bool snapping_ = false;
  float target_ = 0;
  float velocity_ = 0;
  int dragStartPage_ = 0;
};

}  // namespace engine::ui
