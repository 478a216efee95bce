#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectMask2D.h"

using namespace engine;
using namespace engine::ui;

namespace hdtest {
namespace {

class PointerRoutingTest : public UiFixture {};

TEST_F(PointerRoutingTest, TopmostTargetFollowsSiblingOrderAndCanvasOrder) {
  Image* back = MakeImage(root(), {0, 0}, {400, 400}, "Back");
  Image* front = MakeImage(root(), {100, 0}, {400, 400}, "Front");
  Image* child = MakeImage(back->transform(), {0, 0}, {50, 50}, "ChildOfBack");
  Step();
  Vector2 centre = ScreenOf({0, 0}), right = ScreenOf({250, 0}), left = ScreenOf({-190, 0});
  EXPECT_EQ(ui().Raycast(centre), front);  // later sibling on top, even over the child of the earlier
  EXPECT_EQ(ui().Raycast(left), back);
  EXPECT_EQ(ui().Raycast(right), front);
  back->transform()->SetAsLastSibling();
  EXPECT_EQ(ui().Raycast(centre), child);  // children over their parent
  EXPECT_EQ(ui().Raycast(ScreenOf({0, 180})), back);

  child->raycastTarget = false;
  EXPECT_EQ(ui().Raycast(centre), back);
  back->color.a = 0;  // invisible graphics still catch the pointer
  EXPECT_EQ(ui().Raycast(centre), back);
  back->gameObject()->SetActive(false);
  EXPECT_EQ(ui().Raycast(centre), front);
  EXPECT_EQ(ui().Raycast(ScreenOf({-500, 0})), nullptr);

  // A canvas with a higher sort order is on top whatever the creation order.
  Canvas* popup = MakeCanvas("Popup", 10);
  Canvas* under = MakeCanvas("Under", -1);
  Image* popupBg = MakeImage(popup->transform(), {0, 0}, {100, 100});
  MakeImage(under->transform(), {0, 0}, {2000, 2000});
  EXPECT_EQ(ui().Raycast(centre), popupBg);
  EXPECT_EQ(ui().Raycast(right), front);
  popup->SetEnabled(false);
  EXPECT_EQ(ui().Raycast(centre), front);

  // Draw order is the same order.
  const auto& list = ui().BuildDrawList();
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.front().canvas, under);
  EXPECT_EQ(list.back().graphic, front);
}

TEST_F(PointerRoutingTest, CanvasGroupsFadeLockAndLetThrough) {
  int clicks = 0;
  Image* below = MakeImage(root(), {0, 0}, {400, 400}, "Below");
  RectTransform* panel = MakeRect(root(), {0, 0}, {300, 300}, "Panel");
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  Button* button = MakeButton(panel->transform(), {0, 0}, {100, 100}, &clicks);
  auto* inner = button->gameObject()->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  inner->alpha = 0.5f;
  Step();
  const auto& list = ui().BuildDrawList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_FLOAT_EQ(list[1].alpha, 0.25f);
  inner->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(ui().BuildDrawList()[1].alpha, 0.5f);
  inner->ignoreParentGroups = false;

  Vector2 p = ScreenOf({0, 0});
  group->interactable = false;
  Tap(p);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->state(), Button::State::Disabled);
  EXPECT_EQ(button->targetGraphic->tint(), button->disabledColor);
  group->interactable = true;
  Tap(p);
  EXPECT_EQ(clicks, 1);

  group->blocksRaycasts = false;
  EXPECT_EQ(ui().Raycast(p), below);
  group->SetEnabled(false);  // a disabled group has no effect
  EXPECT_EQ(ui().Raycast(p), button->targetGraphic.Get());
}

TEST_F(PointerRoutingTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  int a = 0, b = 0;
  Button* ba = MakeButton(root(), {-200, 0}, {100, 100}, &a, "A");
  MakeButton(root(), {200, 0}, {100, 100}, &b, "B");
  auto* label = world->CreateGameObject("Label", ba->transform())->AddComponent<Text>();
  label->SetText("Play");
  Step();

  Tap(ScreenOf({-200, 0}));
  EXPECT_EQ(a, 1);
  Tap(ScreenOf({-200, 0}));  // the label on the button passes the press to the button
  EXPECT_EQ(a, 2);

  // Press on A, release on B (a jump, no drag handler): nothing is clicked.
  world->input().SetPointer(ScreenOf({-200, 0}), true);
  Step();
  EXPECT_EQ(ba->state(), Button::State::Pressed);
  EXPECT_EQ(ba->targetGraphic->tint(), ba->pressedColor);
  world->input().SetPointer(ScreenOf({200, 0}), true);
  Step();
  EXPECT_EQ(ba->state(), Button::State::Normal);  // pointer left it while held
  world->input().SetPointer(ScreenOf({200, 0}), false);
  Step();
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 0);

  ba->interactable = false;
  Tap(ScreenOf({-200, 0}));
  EXPECT_EQ(a, 2);
}

// A finger that was already down when a screen opened never presses that screen's buttons:
// whether the press began on the game (a steering drag held through the level's end) or on
// the screen's earlier showing, the release over a button that came up meanwhile is no click.
TEST_F(PointerRoutingTest, APressOlderThanItsScreenNeverClicks) {
  struct Case {
    const char* name;
    Vector2 pressAt;
    bool screenUpAtPress;
  };
  const Case cases[] = {
      {"drag from the game, screen opens under it", {0, 500}, false},
      {"press on the button, its screen closes and opens again", {0, -300}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int clicks = 0;
    RectTransform* screen = MakeRect(root(), {0, 0}, {1080, 1920}, "Screen");
    Button* retry = MakeButton(screen->transform(), {0, -300}, {400, 150}, &clicks, "Retry");
    screen->gameObject()->SetActive(c.screenUpAtPress);
    Step();
    world->input().SetPointer(ScreenOf(c.pressAt), true);
    Step();
    screen->gameObject()->SetActive(false);
    Step();
    screen->gameObject()->SetActive(true);  // the screen (re)opens under the held finger
    for (int i = 1; i <= 6; ++i) {
      world->input().SetPointer(ScreenOf(c.pressAt + (Vector2(0, -300) - c.pressAt) * (static_cast<float>(i) / 6.0f)), true);
      Step();
    }
    world->input().SetPointer(ScreenOf({0, -300}), false);
    Step();
    EXPECT_EQ(clicks, 0);
    Tap(ScreenOf({0, -300}));  // a fresh press on the open screen does click
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(retry->state(), Button::State::Normal);
    world->DestroyImmediate(screen->gameObject());
  }
}

// What a gameplay steering behaviour sees during its Update.
class SteeringProbe : public Behaviour {
 public:
  int steeredFrames = 0;
  void Update() override {
    auto& ui = engine().GetSystem<UiSystem>();
    if (engine().input().GetMouseButton() && !ui.PointerOwnedByUI()) ++steeredFrames;
    if (engine().input().GetMouseButtonUp() && ui.PointerOwnedByUI()) ++ownedReleases;
  }
  int ownedReleases = 0;
};

TEST_F(PointerRoutingTest, PressStartingOnUiNeverReachesGameplay) {
  MakeButton(root(), {0, -800}, {300, 150}, nullptr);
  auto* probe = world->CreateGameObject("Steer")->AddComponent<SteeringProbe>();
  Step();
  // Starts on the button and drags out over the game: still the UI's.
  Drag(ScreenOf({0, -800}), ScreenOf({0, 200}), 10);
  EXPECT_EQ(probe->steeredFrames, 0);
  EXPECT_EQ(probe->ownedReleases, 1);
  EXPECT_TRUE(ui().PointerOwnedByUI());  // through the release frame
  Step();
  EXPECT_FALSE(ui().PointerOwnedByUI());
  // Starts on the game and drags over the button: gameplay keeps it.
  Drag(ScreenOf({0, 200}), ScreenOf({0, -800}), 10);
  EXPECT_EQ(probe->steeredFrames, 11);
  EXPECT_TRUE(ui().IsPointerOverUI());
}

class PagedScrollTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    RectTransform* view = MakeRect(root(), {0, 0}, {600, 400}, "ScrollView");
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    scroll = view->gameObject()->AddComponent<PagedScrollView>();
    RectTransform* content = MakeRect(view->transform(), {0, 0}, {1800, 400}, "Content");
    content->SetAnchors({0, 0.5f}, {0, 0.5f});
    content->SetPivot({0, 0.5f});
    for (int i = 0; i < 3; ++i) {
      RectTransform* page = MakeRect(content->transform(), {600.0f * i, 0}, {600, 400}, "Page");
      page->SetAnchors({0, 0.5f}, {0, 0.5f});
      page->SetPivot({0, 0.5f});
      pageButtons.push_back(MakeButton(page->transform(), {0, 0}, {200, 200}, &clicks));
    }
    scroll->content = content;
    scroll->onPageChanged.AddListener([this](int p) { reported.push_back(p); });
    Step();
  }
  float X() { return scroll->content->anchoredPosition().x; }

  PagedScrollView* scroll = nullptr;
  std::vector<Button*> pageButtons;
  std::vector<int> reported;
  int clicks = 0;
};

TEST_F(PagedScrollTest, DragOnAButtonScrollsAndSnapsWithoutClicking) {
  // Drag left by 400 units slowly, starting on page 0's button: snaps to page 1.
  Drag(ScreenOf({0, 0}), ScreenOf({-400, 0}), 40);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(scroll->currentPage(), 1);
  EXPECT_EQ(reported, std::vector<int>{1});
  EXPECT_TRUE(scroll->isSnapping());
  StepSeconds(1.0);
  EXPECT_FALSE(scroll->isSnapping());
  EXPECT_FLOAT_EQ(X(), -600);
  // A small slow drag returns to the same page.
  Drag(ScreenOf({0, 0}), ScreenOf({-200, 0}), 40);
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(X(), -600);
  EXPECT_EQ(reported, std::vector<int>{1});
  // A fast short flick turns one page.
  Drag(ScreenOf({0, 0}), ScreenOf({-120, 0}), 3);
  StepSeconds(1.0);
  EXPECT_EQ(scroll->currentPage(), 2);
  // Past the last page it stays on the last page.
  Drag(ScreenOf({0, 0}), ScreenOf({-500, 0}), 5);
  StepSeconds(1.0);
  EXPECT_EQ(scroll->currentPage(), 2);
  EXPECT_FLOAT_EQ(X(), -1200);
  EXPECT_EQ(reported, (std::vector<int>{1, 2}));
  // A tap on the shown page's button still clicks.
  Tap(ScreenOf({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PagedScrollTest, GoToPageAndOutsideResetsReportThePage) {
  scroll->GoToPage(2, false);
  EXPECT_FLOAT_EQ(X(), -1200);
  scroll->GoToPage(9, true);  // clamped
  EXPECT_EQ(scroll->currentPage(), 2);
  scroll->GoToPage(1, true);
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(X(), -600);
  // A tab resetting its content to page 0 at rest is reported as page 0.
  scroll->content->SetAnchoredPosition({0, 0});
  Step();
  EXPECT_EQ(scroll->currentPage(), 0);
  EXPECT_EQ(reported, (std::vector<int>{2, 1, 0}));
  // Hidden pages do not count.
  scroll->content->transform()->GetChild(2)->gameObject()->SetActive(false);
  EXPECT_EQ(scroll->pageCount(), 2);
}

TEST_F(PagedScrollTest, MaskClipsHitsOutsideTheViewport) {
  // Page 1's button lies right of the viewport: it must not catch the pointer there.
  EXPECT_EQ(ui().Raycast(ScreenOf({600, 0})), nullptr);
  EXPECT_EQ(ui().Raycast(ScreenOf({0, 0})), pageButtons[0]->targetGraphic.Get());
}

}  // namespace
}  // namespace hdtest

#include "engine/ui/UiBatcher.h"

namespace hdtest {
namespace {

TEST_F(UiFixture, BatcherMergesRunsAndKeepsDrawingOrder) {
  world->screen() = {540, 960};
  for (int i = 0; i < 5; ++i) MakeImage(root(), {-400.0f + 200 * i, 0}, {100, 100});
  auto* label = MakeRect(root(), {0, 300}, {400, 100})->gameObject()->AddComponent<Text>();
  label->SetText("Level 3");
  label->fontSize = 60;
  Image* over = MakeImage(root(), {0, 300}, {100, 100});  // on the label
  over->color = Color(1, 0, 0, 1);
  Step();
  UiBatcher b;
  b.Build(ui().BuildDrawList());
  ASSERT_EQ(b.batches().size(), 3u);  // images, text, image again (over the text: order kept over merging)
  EXPECT_EQ(b.batches()[0].indexCount, 5u * 6u);
  EXPECT_EQ(b.batches()[1].material, UiMaterial::FontSdf);
  EXPECT_NE(b.batches()[1].font, nullptr);
  EXPECT_EQ(b.batches()[1].indexCount, 7u * 6u - 6u);  // one space draws nothing
  // Vertices are in screen pixels: the first image's lower-left corner.
  EXPECT_NEAR(b.vertices()[0].position.x, 270 + (-400 - 50) * 0.5f, 1e-3f);
  EXPECT_NEAR(b.vertices()[0].position.y, 480 - 25, 1e-3f);
  EXPECT_EQ(b.vertices().back().color, Color(1, 0, 0, 1));
}

}  // namespace
}  // namespace hdtest
