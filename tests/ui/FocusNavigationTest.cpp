// Focus moved by direction and in reading order over the buttons a pointer could press, a
// press of the focused one, and the ring that shows it.
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectMask2D.h"

using namespace engine;
using namespace engine::ui;

namespace hdtest {
namespace {

// Two fixtures lay out buttons at fixed places, and the tests call the navigator from ui()
// directly, with no key events, then read back the focused button, the click counters and the
// paged view's page. One screen is flat; the other has a masked strip of three pages with a button
// below it. Next, Move and Page must take effect within the call, but where the scene itself
// changes, as when a popup opens, a Step() runs before the focus is read again. Expected results
// follow from the coordinates in each SetUp, so moving a button can change them.
class FocusNavigationTest : public UiFixture {
 protected:
  // A screen of two rows: a wide button over three small ones (slightly uneven, as laid out by
  // hand), and a lone button low on the right.
  void SetUp() override {
    UiFixture::SetUp();
    // Each button counts its presses in its own slot of clicks, so the indices here must match
    // those the Submit test reads: clicks[2] is mid.
    top = MakeButton(root(), {0, 300}, {600, 160}, &clicks[0], "Top");
    left = MakeButton(root(), {-300, 0}, {200, 160}, &clicks[1], "Left");
    mid = MakeButton(root(), {0, 20}, {200, 160}, &clicks[2], "Mid");
    right = MakeButton(root(), {300, -10}, {200, 160}, &clicks[3], "Right");
    low = MakeButton(root(), {350, -400}, {200, 160}, &clicks[4], "Low");
    Step();
  }
  FocusNavigator& focus() { return ui().focus(); }
  // Looks only among the direct children of the focused button, so it gives null once the focus is
  // hidden, even if the ring object still exists.
  GameObject* Ring() {
    Button* b = focus().focused();
    if (!b) return nullptr;
    for (Transform* c : b->transform()->children())
      if (c->gameObject()->name() == "FocusRing") return c->gameObject();
    return nullptr;
  }

  int clicks[5] = {0, 0, 0, 0, 0};
  Button *top = nullptr, *left = nullptr, *mid = nullptr, *right = nullptr, *low = nullptr;
};

TEST_F(FocusNavigationTest, TabGoesRowByRowLeftToRightAndWraps) {
  // The middle row's centres are at y 0, 20 and -10. Sorting by exact height would put mid before
  // left, so this order holds only if such small differences count as one row.
  const std::vector<Button*> order = {top, left, mid, right, low};
  EXPECT_EQ(focus().focused(), nullptr);
  for (Button* want : order) {
    ASSERT_TRUE(focus().Next());
    EXPECT_EQ(focus().focused(), want) << want->gameObject()->name();
  }
  focus().Next();
  EXPECT_EQ(focus().focused(), top) << "wraps";
  focus().Next(true);
  EXPECT_EQ(focus().focused(), low) << "Shift+Tab goes back";
}

TEST_F(FocusNavigationTest, ArrowsTakeTheNearestButtonThatWay) {
  struct Case {
    Button* from;
    Vector2 dir;
    Button* to;
  };
  // Distance sideways matters as well as along the direction: down from top, the three small
  // buttons are almost equally far, and mid wins because it is straight below. Up from left
  // reaches top, whose centre is 300 to the right but whose width spans x -300 to 300.
  const Case cases[] = {
      {mid, {1, 0}, right},  {mid, {-1, 0}, left}, {mid, {0, 1}, top},  {left, {0, 1}, top},
      {right, {0, -1}, low}, {top, {0, -1}, mid},  {left, {1, 0}, mid}, {top, {0, 1}, top},  // nothing above: it stays
      {low, {1, 0}, low},
  };
  for (const Case& c : cases) {
    focus().Focus(c.from);
    focus().Move(c.dir);
    EXPECT_EQ(focus().focused(), c.to) << c.from->gameObject()->name() << " (" << c.dir.x << "," << c.dir.y << ")";
  }
  // The first arrow without a ring only shows the focus.
  focus().Hide();
  // The loop's last case left the focus on low, so that is the button expected back.
  focus().Move({1, 0});
  EXPECT_EQ(focus().focused(), low);
}

TEST_F(FocusNavigationTest, SubmitPressesTheFocusedButtonOnly) {
  EXPECT_FALSE(focus().Submit()) << "nothing focused";
  focus().Focus(mid);
  EXPECT_TRUE(focus().Submit());
  EXPECT_EQ(clicks[2], 1);
  EXPECT_EQ(clicks[0] + clicks[1] + clicks[3] + clicks[4], 0);
  // No frame runs between this and the next Submit, so the refusal must come from the button's
  // state at the moment of the press.
  mid->interactable = false;
  EXPECT_FALSE(focus().Submit()) << "a button that cannot be pressed is not pressed";
  EXPECT_EQ(clicks[2], 1);
  Step();
  EXPECT_EQ(focus().focused(), top) << "and loses the focus to the first button";
}

TEST_F(FocusNavigationTest, ACoveringPopupTakesTheFocus) {
  focus().Focus(mid);
  // A full-screen dim with one button on it, in front.
  Image* dim = MakeImage(root(), {0, 0}, {4000, 4000}, "Dim");
  int closes = 0;
  // A child of the dim, so switching the dim off below takes this button away with it.
  Button* close = MakeButton(dim->transform(), {0, -200}, {200, 100}, &closes, "Close");
  Step();
  EXPECT_EQ(focus().focused(), close) << "what is under the popup cannot be reached";
  EXPECT_EQ(focus().Reachable(), std::vector<Button*>{close});
  focus().Submit();
  EXPECT_EQ(closes, 1);
  dim->gameObject()->SetActive(false);
  Step();
  // The focus goes to the first button in reading order, not back to mid, which had it before the
  // popup.
  EXPECT_EQ(focus().focused(), top) << "closed: the screen behind has the focus again";
  // A group that takes no input keeps its buttons out.
  dim->gameObject()->SetActive(true);
  // The dim stops covering the buttons behind it, which leaves the group as the reason for Close
  // to be out of reach.
  dim->raycastTarget = false;
  dim->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  Step();
  EXPECT_EQ(std::count(focus().Reachable().begin(), focus().Reachable().end(), close), 0);
}

TEST_F(FocusNavigationTest, TheRingShowsUntilThePointerIsPressed) {
  focus().Next();
  GameObject* ring = Ring();
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->activeInHierarchy());
  auto* img = ring->GetComponent<Image>();
  ASSERT_NE(img, nullptr);
  EXPECT_FALSE(img->raycastTarget) << "the ring takes no touches";
  focus().Next();
  EXPECT_EQ(ring->transform()->parent(), left->transform()) << "one ring, moved with the focus";
  EXPECT_EQ(Ring(), ring);
  // Around the button, a little larger.
  Step();
  Vector3 b[4], r[4];
  left->GetComponent<RectTransform>()->GetWorldCorners(b);
  ring->GetComponent<RectTransform>()->GetWorldCorners(r);
  // Corner 0 lies on the left side and corner 2 on the top, so these two checks show the ring
  // reaching past the button both ways.
  EXPECT_LT(r[0].x, b[0].x);
  EXPECT_GT(r[2].y, b[2].y);
  // This point is below every button (low ends at y -480), so the tap presses none and still has
  // to hide the ring.
  Tap(ScreenOf({0, -700}));
  EXPECT_EQ(focus().focused(), nullptr);
  // The ring is switched off, not destroyed; the pointer taken earlier is still used here.
  EXPECT_FALSE(ring->activeSelf());
  focus().Next();
  EXPECT_EQ(focus().focused(), left) << "the next key brings the ring back where it was";
}

// A paged view of three pages, two buttons each, beside a button outside it: only the page
// shown is reachable, and the focus turns the pages at their edges, by Tab and by Page.
class PagedFocusTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    RectTransform* viewport = MakeRect(root(), {0, 0}, {400, 200}, "Viewport");
    viewport->gameObject()->AddComponent<RectMask2D>();
    RectTransform* strip = MakeRect(viewport->transform(), {0, 0}, {400, 200}, "Pages");
    view = viewport->gameObject()->AddComponent<PagedScrollView>();
    view->content = Ref<RectTransform>(strip);
    // Must equal the spacing of the pages below, 400, so that one turn brings exactly the next
    // page into the viewport.
    view->pageWidth = 400;
    for (int p = 0; p < 3; ++p) {
      // Page p is centred at x 400 * p, while the viewport shows -200 to 200. Page 1's cells
      // therefore start at x 300 and 500, outside the mask until the page is turned.
      RectTransform* page = MakeRect(strip->transform(), {400.0f * static_cast<float>(p), 0}, {400, 200}, "Page");
      for (int k = 0; k < 2; ++k)
        cells[p][k] = MakeButton(page->transform(), {-100.0f + 200.0f * static_cast<float>(k), 0}, {150, 150}, nullptr, "Cell");
    }
    below = MakeButton(root(), {0, -300}, {200, 100}, nullptr, "Below");
    Step();
  }
  FocusNavigator& focus() { return ui().focus(); }
  PagedScrollView* view = nullptr;
  Button* cells[3][2] = {};
  Button* below = nullptr;
};

TEST_F(PagedFocusTest, OnlyTheShownPageIsReachable) { EXPECT_EQ(focus().Reachable(), (std::vector<Button*>{cells[0][0], cells[0][1], below})); }

TEST_F(PagedFocusTest, MovingPastAPagesEdgeTurnsIt) {
  focus().Focus(cells[0][0]);
  focus().Move({1, 0});
  EXPECT_EQ(focus().focused(), cells[0][1]) << "within the page first";
  focus().Move({1, 0});
  EXPECT_EQ(view->currentPage(), 1);
  EXPECT_EQ(focus().focused(), cells[1][0]) << "the new page's cell on the side the focus came in from";
  focus().Move({-1, 0});
  EXPECT_EQ(view->currentPage(), 0);
  EXPECT_EQ(focus().focused(), cells[0][1]);
  // The first of these two moves goes from the right cell to the left one; only the second meets
  // the edge of page 0.
  focus().Move({-1, 0});
  focus().Move({-1, 0});
  EXPECT_EQ(view->currentPage(), 0) << "no page before the first";
  EXPECT_EQ(focus().focused(), cells[0][0]);
  focus().Move({0, -1});
  EXPECT_EQ(focus().focused(), below) << "up and down leave the view as before";
  EXPECT_EQ(view->currentPage(), 0);
}

TEST_F(PagedFocusTest, TabGoesThroughEveryPageThenOn) {
  focus().Focus(cells[0][0]);
  // Each row is the state after one more Next from the first cell. The page turns on the second
  // and fourth steps, and the last step leaves the view for below with page 2 still shown.
  const struct {
    int page;
    Button* focused;
  } steps[] = {{0, cells[0][1]}, {1, cells[1][0]}, {1, cells[1][1]}, {2, cells[2][0]}, {2, cells[2][1]}, {2, below}};
  for (const auto& step : steps) {
    focus().Next();
    EXPECT_EQ(view->currentPage(), step.page);
    EXPECT_EQ(focus().focused(), step.focused);
  }
  focus().Focus(cells[2][0]);
  focus().Next(true);
  EXPECT_EQ(view->currentPage(), 1) << "Shift+Tab before a page's first cell: the page before";
  // Going backwards enters a page at its last cell, where going forwards enters at its first.
  EXPECT_EQ(focus().focused(), cells[1][1]);
}

TEST_F(PagedFocusTest, PageTurnsDirectlyAndStopsAtTheEnds) {
  EXPECT_TRUE(focus().Page(1)) << "with nothing focused, the view on screen";
  EXPECT_EQ(view->currentPage(), 1);
  EXPECT_EQ(focus().focused(), cells[1][0]);
  EXPECT_TRUE(focus().Page(1));
  // The argument is a number of pages relative to the current one: 0 to 1, 1 to 2, then refused
  // with the page left at 2.
  EXPECT_FALSE(focus().Page(1)) << "no page after the last";
  EXPECT_EQ(view->currentPage(), 2);
  focus().Focus(below);
  // The focus is on a button outside the view, yet the view still turns, by two pages at once from
  // 2 to 0, and the focus moves into it.
  EXPECT_TRUE(focus().Page(-2));
  EXPECT_EQ(view->currentPage(), 0);
  EXPECT_EQ(focus().focused(), cells[0][0]);
}

}  // namespace
}  // namespace hdtest
