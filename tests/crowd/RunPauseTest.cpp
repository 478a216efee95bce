// A run held still under the pause panel and the settings: no game time, no steering, no
// sound of the run, whatever opened the panel; closing it lets the run go on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "crowd/CrowdFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "game/screens/UIPause.h"
#include "game/screens/UISetting.h"
#include "game/screens/UiController.h"
#include "game/screens/UiTop.h"

namespace hdtest {
namespace {

class RunPauseTest : public CrowdFixture {
 protected:
  UiController* Ui() { return GameManager::Instance()->GetUiController(); }
  UIPause* Pause() { return static_cast<UIPause*>(Ui()->UIPause.Get()); }
  UISetting* Setting() { return static_cast<UISetting*>(Ui()->UISetting.Get()); }
  // The ASSERT leaves just this helper when the button is missing; the calling test records the
  // failure and carries on.
  void Press(engine::ui::Button* b) {
    ASSERT_NE(b, nullptr);
    b->Press();
    Step();
  }
  // One frame down and one frame up, so that a second call with the same key counts as a new
  // press. The P key case needs this, because it opens and closes with the same key.
  void Key(engine::KeyCode k) {
    world->input().SetKey(k, true);
    Step();
    world->input().SetKey(k, false);
    Step();
  }
  // Where the run stands: the crowd on its path, sideways, and the game clock.
  struct Where {
    // Progress along the path and sideways steering are kept apart, because the root carries the
    // first and the local y of the movement object the second.
    engine::Vector3 root;
    float y;
    double time;
  };
  Where Now() { return {pc->transform()->position(), mv->transform()->localPosition().y, world->time().time()}; }
};

// The test checks right after each call, so open must return with the run held and close with it
// released, including any steps in between.
struct Way {
  const char* name;
  std::function<void()> open, close;
};

TEST_F(RunPauseTest, EveryWayToCoverTheRunHoldsIt) {
  Boot(1, 0);
  SkipSplash();
  // The screens are looked up when a lambda runs, not when this table is built, so the table can
  // be set up before the level starts.
  const Way ways[] = {
      {"P key", [this] { Key(engine::KeyCode::P); }, [this] { Key(engine::KeyCode::P); }},
      {"focus lost", [this] { world->SendApplicationPause(true), Step(); },
       [this] {
         world->SendApplicationPause(false), Step();
         EXPECT_TRUE(Pause()->IsShow()) << "focus back: the panel waits for the player";
         Press(Pause()->btnResume.Get());
       }},
      {"top bar's menu button", [this] { Press(Ui()->UiTop->btnSetting.Get()); }, [this] { Press(Setting()->btnClose.Get()); }},
      {"settings from the pause panel",
       [this] {
         Key(engine::KeyCode::P);
         Press(Pause()->btnSetting.Get());
         EXPECT_TRUE(Setting()->IsShow());
         Press(Setting()->btnClose.Get());
         EXPECT_TRUE(Pause()->IsShow()) << "back to the pause panel, still held";
       },
       [this] { Press(Pause()->btnResume.Get()); }},
  };
  // All the ways share this one run. Each has to give it back moving and unheld, or the next way
  // starts from a wrong state.
  StartLevel();
  auto& audio = world->GetSystem<engine::AudioSystem>();
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    StepSeconds(1.5);
    const Where before = Now();
    w.open();
    // Stops the test at once if the panel did not take hold, since the comparisons below mean
    // nothing for a run that is still going.
    ASSERT_TRUE(GameManager::Instance()->runPause().held());
    EXPECT_TRUE(audio.holding());
    // Taken after opening and apart from the earlier snapshot: the run may creep during the
    // opening frames, but from here on nothing may change, so the later checks use exact equality.
    const Where held = Now();
    EXPECT_LT(glm::length(held.root - before.root), 0.02f) << "at most the frames it took to open";
    // Two seconds under the panel, with a drag and a held key.
    world->input().SetKey(engine::KeyCode::Left, true);
    Drag({300, 300}, {900, 300}, 30);
    StepSeconds(1.5);
    world->input().SetKey(engine::KeyCode::Left, false);
    Step();
    const Where after = Now();
    EXPECT_EQ(after.root, held.root) << "the gates do not pass under the panel";
    EXPECT_EQ(after.y, held.y) << "no steering under the panel";
    EXPECT_EQ(after.time, held.time) << "no game time";
    w.close();
    EXPECT_FALSE(GameManager::Instance()->runPause().held());
    EXPECT_FALSE(audio.holding());
    EXPECT_EQ(world->time().timeScale, 1.0f);
    StepSeconds(0.5);
    EXPECT_GT(glm::length(Now().root - after.root), 0.05f) << "the run goes on";
    // Compared with the position under the panel. Pointer movement saved up during the hold would
    // show here as a sideways jump after closing.
    EXPECT_EQ(Now().y, after.y) << "and the drag under the panel is not replayed";
  }
}

TEST_F(RunPauseTest, OutsideARunNothingPauses) {
  Boot(1, 0);
  SkipSplash();
  Key(engine::KeyCode::P);
  EXPECT_FALSE(Pause()->IsShow()) << "no pause panel over the lobby";
  world->SendApplicationPause(true);
  Step();
  EXPECT_FALSE(Pause()->IsShow());
  Press(Ui()->UiTop->btnSetting.Get());
  EXPECT_TRUE(Setting()->IsShow());
  // The same settings panel holds a run when opened from the top bar during play, so the hold
  // depends on a run being under way and not on the panel.
  EXPECT_FALSE(GameManager::Instance()->runPause().held()) << "the lobby's settings hold nothing";
  Press(Setting()->btnClose.Get());
  // A finished run is not paused either.
  StartLevel();
  StepSeconds(0.5);
  ev->GameLose();
  Key(engine::KeyCode::P);
  EXPECT_FALSE(Pause()->IsShow());
}

TEST_F(RunPauseTest, TheLobbyButtonLeavesTheRunForTheSameLevel) {
  Boot(1, 0);
  SkipSplash();
  // Kept to show that leaving through the lobby button neither advances nor changes the level.
  const int level = GameManager::Instance()->GetDataLevel()->displayLevel;
  StartLevel();
  StepSeconds(2.0);
  Key(engine::KeyCode::P);
  Press(Pause()->btnHome.Get());
  EXPECT_FALSE(Pause()->IsShow());
  EXPECT_TRUE(GameManager::Instance()->runPause().held()) << "held while the level loads again";
  // The level loads over several frames, so the loop waits for the lobby but gives up after 120
  // frames, leaving the ASSERT to report it.
  for (int i = 0; i < 120 && !InLobby(); ++i) Step();
  ASSERT_TRUE(InLobby());
  EXPECT_FALSE(GameManager::Instance()->runPause().held());
  EXPECT_EQ(world->time().timeScale, 1.0f);
  EXPECT_EQ(GameManager::Instance()->GetDataLevel()->displayLevel, level) << "not won, not lost";
  // And the level plays again.
  pc = PlayerController::Ins();
  // The movement and event parts are read again from the current player, because the ones held so
  // far belong to the run that was left.
  mv = pc->characterMovement.Get();
  ev = pc->characterEvent.Get();
  StartLevel();
  const engine::Vector3 start = pc->transform()->position();
  StepSeconds(1.0);
  EXPECT_GT(glm::length(pc->transform()->position() - start), 0.05f);
}

}  // namespace
}  // namespace hdtest
