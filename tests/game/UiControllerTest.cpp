/*
 * Checks the screens and the controller that opens them: callbacks, stacking order, closing, the
 * dialog, the waiting overlay, and which screen a level number brings up. Some tests use bare
 * screens made by the fixture, others boot the game and use its real ones. Both go through Show
 * and then read the visible state, sibling order or draw list. Timed behaviour and destruction
 * need stepped frames before they can be seen.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

#include "GameFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/screens/PopupDialogCanvas.h"
#include "game/screens/UICanvas.h"
#include "game/screens/UiController.h"
#include "game/screens/UiMainLobby.h"
#include "game/screens/WaitingCanvas.h"

namespace hdtest {
namespace {

class UiControllerTest : public GameFixture {
 protected:
  // The object is deactivated before the component is added, so the screen starts hidden and the
  // first Show(true, ...) is a real opening.
  UICanvas* MakeScreen(const char* name) {
    engine::GameObject* go = world->CreateGameObject(name);
    go->SetActive(false);
    return go->AddComponent<UICanvas>();
  }
};

TEST_F(UiControllerTest, ShowRunsOneCallbackPerOpeningAndClosing) {
  UICanvas* s = MakeScreen("Screen");
  int opened = 0, opened2 = 0, closed = 0;
  s->SetActionOpen([&] { ++opened; });
  s->SetActionOpen([&] { ++opened2; });
  s->SetActionClose([&] { ++closed; });
  // A null callback is ignored; if it were stored, it would be the latest one and opened2 would
  // not run on the next opening.
  s->SetActionOpen(nullptr);
  s->Show(true, true);
  // Already open, so no callback is used up: opened is still waiting after the close and runs at
  // the next opening.
  s->Show(true, true);
  EXPECT_TRUE(s->gameObject()->activeSelf());
  EXPECT_EQ(opened2, 1) << "the latest callback runs first";
  EXPECT_EQ(opened, 0) << "the earlier one waits for the next opening";
  s->Show(false, true);
  EXPECT_FALSE(s->gameObject()->activeSelf());
  EXPECT_EQ(closed, 1);
  s->Show(true, true);
  EXPECT_EQ(opened, 1);
}

TEST_F(UiControllerTest, ShowingBringsToFront) {
  engine::GameObject* parent = world->CreateGameObject("Canvas");
  UICanvas* a = MakeScreen("A");
  UICanvas* b = MakeScreen("B");
  a->transform()->SetParent(parent->transform());
  b->transform()->SetParent(parent->transform());
  // A starts at index 0 and B at 1. Showing A makes it 1, showing B pushes A back to 0, and the
  // last call lifts A to 1 again.
  a->Show(true, true);
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
  b->Show(true, true);
  a->Show(true, true);  // already shown: only brought forward
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
}

TEST_F(UiControllerTest, ScreenDestroyedWhenClosedIfAsked) {
  UICanvas* s = MakeScreen("Screen");
  // With disabling off and destroying on, the object can only disappear by destruction, which the
  // handle reports after a Step.
  s->isDisableWhenClosed = false;
  s->isDestroyWhenClosed = true;
  engine::Ref<engine::GameObject> go(s->gameObject());
  s->Show(true, true);
  s->Show(false, true);
  Step();
  EXPECT_FALSE(go.IsAlive());
}

TEST_F(UiControllerTest, DialogShowsTextOrTheNoInternetPicture) {
  Boot();
  Step();
  PopupDialogCanvas* d = PopupDialogCanvas::Instance(*world);
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->IsShow());
  d->Show(PopupDialogCanvas::kNoVideo);
  EXPECT_TRUE(d->objText->activeSelf());
  EXPECT_FALSE(d->objNoInternet->activeSelf());
  EXPECT_EQ(d->text->text(), "No Video!");
  d->Show(PopupDialogCanvas::kNoInternet);
  EXPECT_FALSE(d->objText->activeSelf());
  EXPECT_TRUE(d->objNoInternet->activeSelf());
  EXPECT_EQ(d->text->text(), "No Video!") << "the label is left as it was";
  // The picture is drawn, not a bare square of colour.
  std::vector<engine::ui::Image*> pictures;
  d->objNoInternet->GetComponentsInChildren(pictures);
  ASSERT_FALSE(pictures.empty());
  for (engine::ui::Image* i : pictures) EXPECT_NE(i->sprite, nullptr) << i->gameObject()->name();
  d->btnClose->Press();
  EXPECT_FALSE(d->IsShow());
  EXPECT_FALSE(d->gameObject()->activeSelf());
}

// A dialog hides what is behind it: its panel has no see-through pixel inside its border.
TEST_F(UiControllerTest, TheDialogPanelIsOpaque) {
  Boot();
  const engine::Prefab* prefab = world->resources().Load("Popup/PopupDialogCanvas");
  ASSERT_NE(prefab, nullptr);
  engine::GameObject* go = world->Instantiate(*prefab);
  engine::ui::Image* panel = nullptr;
  for (engine::Transform* c : go->transform()->children())
    if (c->gameObject()->name() == "Panel") panel = c->gameObject()->GetComponent<engine::ui::Image>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->sprite && panel->sprite->texture);
  const engine::Texture& tex = *panel->sprite->texture;
  // The tint must be opaque as well as the pixels, since a see-through tint would let the
  // background show through an opaque texture.
  EXPECT_EQ(panel->color.a, 1.0f);
  // Only the middle half in each direction is read, which leaves out the border: a height of 64
  // gives rows 16 to 47.
  for (int y = tex.height() / 4; y < tex.height() * 3 / 4; ++y)
    for (int x = tex.width() / 4; x < tex.width() * 3 / 4; ++x) ASSERT_EQ(tex.GetPixel(x, y).a, 1.0f) << x << "," << y;
}

// A panel opened from the lobby stands on a backdrop that hides the lobby and takes its touches:
// every lobby button's centre reaches the panel, and what shows of the lobby is dimmed nearly away.
TEST_F(UiControllerTest, LobbyPanelsStandOnAModalScrim) {
  // The size is set before Boot, so the game starts with this portrait screen.
  world->screen().width = 540;
  world->screen().height = 960;
  Boot();
  StepSeconds(10);
  UiController* ui = gm()->GetUiController();
  UiMainLobby* lobby = ui->UiMainLobby.Get();
  ASSERT_TRUE(lobby && lobby->IsShow());
  std::vector<engine::ui::Button*> buttons;
  lobby->gameObject()->GetComponentsInChildren(buttons);
  // Guards the loop below, which would pass without checking anything if no buttons were found.
  ASSERT_GT(buttons.size(), 6u);
  // Each opener calls the controller first and reads the screen from its field afterwards, so the
  // returned pointer is the one just opened.
  struct Panel {
    const char* name;
    std::function<UICanvas*()> open;
  };
  const Panel panels[] = {
      {"wheel",
       [&] {
         ui->OpenLuckyWheel();
         return ui->LuckeyWheel.Get();
       }},
      {"daily",
       [&] {
         ui->OpenUIDalyReward();
         return ui->UIDailyReward.Get();
       }},
      {"missions",
       [&] {
         ui->OpenUIMission();
         return ui->UIMission.Get();
       }},
      {"chest",
       [&] {
         ui->OpenPopupChestKey(data()->DataRewardEndGame.Datas.at(0));
         return ui->PopupChestKey.Get();
       }},
  };
  auto& pointer = world->GetSystem<engine::ui::UiSystem>();
  for (const Panel& p : panels) {
    SCOPED_TRACE(p.name);
    UICanvas* panel = p.open();
    ASSERT_TRUE(panel && panel->IsShow());
    Step();
    // Its backdrop: the panel's first graphic, over the whole screen, nearly opaque.
    const auto& list = pointer.BuildDrawList();
    const engine::ui::Graphic* backdrop = nullptr;
    for (const auto& item : list)
      if (item.graphic->transform()->IsChildOf(panel->transform())) {
        backdrop = item.graphic;
        break;
      }
    ASSERT_NE(backdrop, nullptr);
    EXPECT_GE(backdrop->color.a, 0.85f);
    EXPECT_TRUE(backdrop->raycastTarget);
    for (engine::ui::Button* b : buttons) {
      // Hidden buttons cannot be touched, so they say nothing about the panel.
      if (!b->gameObject()->activeInHierarchy()) continue;
      engine::Vector3 c[4];
      b->gameObject()->GetComponent<engine::ui::RectTransform>()->GetWorldCorners(c);
      // Corners 0 and 2 are diagonal opposites, so their average is the centre: (10, 20) and (50,
      // 40) give (30, 30).
      const engine::Vector2 centre = engine::Vector2((c[0] + c[2]) * 0.5f);
      engine::ui::Graphic* hit = pointer.Raycast(centre);
      ASSERT_NE(hit, nullptr) << b->gameObject()->name();
      // Any graphic under the panel counts, not just the backdrop, because the panel's own content
      // may lie over the button.
      EXPECT_TRUE(hit->transform()->IsChildOf(panel->transform())) << b->gameObject()->name() << " is reached through the panel";
    }
    // Puts the lobby back in front, so that the next panel is tested from the same starting state.
    panel->Show(false, true);
    lobby->Show(true, true);
    Step();
  }
}

TEST_F(UiControllerTest, WaitingOverlayTimesOutAndCanBeCancelledOrRestarted) {
  Boot();
  Step();
  WaitingCanvas* w = WaitingCanvas::Instance(*world);
  ASSERT_NE(w, nullptr);
  int timedOut = 0;
  w->Show(
      "", [&] { ++timedOut; }, 15.0f);
  // Just short of the 15 seconds; the next 0.2 brings the total to 15.1 and fires the time-out.
  StepSeconds(14.9);
  EXPECT_TRUE(w->IsShow());
  StepSeconds(0.2);
  EXPECT_FALSE(w->IsShow());
  EXPECT_FALSE(w->gameObject()->activeSelf());
  EXPECT_EQ(timedOut, 1);

  w->Show(
      "", [&] { ++timedOut; }, 15.0f);
  StepSeconds(5);
  w->Hide();
  EXPECT_FALSE(w->TimeOutPending());
  // 5 + 11 = 16 seconds since Show, past the limit, so an unchanged count proves that Hide
  // cancelled the time-out.
  StepSeconds(11);
  EXPECT_EQ(timedOut, 1);

  w->Show("", nullptr, 15.0f);
  StepSeconds(10);
  // Shown again while still open. At the next check 20 seconds have passed since the first call
  // but only 10 since this one, and 5.1 more then close it. The null callback is allowed.
  w->Show("", nullptr, 15.0f);
  StepSeconds(10);
  EXPECT_TRUE(w->IsShow()) << "the second Show restarted the time-out";
  StepSeconds(5.1);
  EXPECT_FALSE(w->IsShow());
}

TEST_F(UiControllerTest, CheckOpenUIByLevelNumber) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  UiController* ui = gm()->GetUiController();
  // Bare screens take the place of the game's own, so nothing but CheckOpenUI and the resets in
  // the loop changes what is shown.
  UICanvas* missions = MakeScreen("UIMission");
  UICanvas* travel = MakeScreen("UITimeTravel");
  ui->UIMission = engine::Ref<UICanvas>(missions);
  ui->UITimeTravel = engine::Ref<UICanvas>(travel);
  // Level 5 opens the missions unless all are done, and level 6 opens the travel offer. Level 15
  // is a multiple of both 3 and 5, and there the missions win. Level 1 opens neither.
  struct Case {
    int display;
    bool allDone;
    bool missions, travel;
  } cases[] = {{1, false, false, false}, {5, false, true, false}, {5, true, false, false}, {15, false, true, false}, {6, false, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display);
    missions->Show(false, true);
    travel->Show(false, true);
    // Every flag is written in each case, since the done marks of the case before would otherwise
    // carry over.
    for (int i = 0; i < 5; ++i) data()->SetMissionDone(i, c.allDone ? 1 : 0);
    gm()->GetDataLevel()->displayLevel = c.display;
    ui->CheckOpenUI();
    EXPECT_EQ(missions->IsShow(), c.missions);
    EXPECT_EQ(travel->IsShow(), c.travel);
  }
}

TEST_F(UiControllerTest, LoadingOverlayFollowsTheLoad) {
  Boot();
  Step();
  // The overlay is already up one frame after boot and must be down once the level is reached.
  EXPECT_TRUE(gm()->GetUiController()->Loading->activeSelf());
  ASSERT_TRUE(StepUntilLevel());
  EXPECT_FALSE(gm()->GetUiController()->Loading->activeSelf());
}

}  // namespace
}  // namespace hdtest
