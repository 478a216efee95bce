// The time-travel offer on the booted game: it opens by itself every third level for an early
// model, a video moves the crowd on to the next model at that model's hours, and with no next
// model there is nothing to offer.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/MonsterModels.h"
#include "game/rewards/UITimeTravel.h"
#include "game/screens/PopupDialogCanvas.h"
#include "game/screens/UiController.h"
#include "game/screens/UiLose.h"

namespace hdtest {
namespace {

class TimeTravelTest : public GameFixture {
 protected:
  UITimeTravel* AtLevel(int level) {
    auto store = std::make_shared<engine::MemorySettingsStore>();
    GameBoot::SaveAtNormalLevel(*store, level);
    Boot(store);
    EXPECT_TRUE(StepUntilLevel());
    Step();
    return dynamic_cast<UITimeTravel*>(gm()->GetUiController()->UITimeTravel.Get());
  }
};

TEST_F(TimeTravelTest, ItOpensEveryThirdLevelAndAVideoMovesTheCrowdOn) {
  UITimeTravel* t = AtLevel(6);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(t->IsShow());
  const int now = crowd()->numMonsterNow;
  EXPECT_EQ(t->numMonsterAfter, now + 1);
  EXPECT_EQ(t->numPowerAfter, MonsterModels::PowerLimitDown(now + 1));
  EXPECT_EQ(t->txtPowerNow->text(), "HOURS " + std::to_string(crowd()->powerNow));
  // No video: the dialog, and the offer stays.
  t->OnClickBtnGetMonster();
  EXPECT_TRUE(PopupDialogCanvas::Instance(*world)->IsShow());
  EXPECT_TRUE(t->IsShow());
  t->OnRewardVideo();  // as a video would pay
  EXPECT_FALSE(t->IsShow());
  EXPECT_EQ(data()->GetPowerNow(), MonsterModels::PowerLimitDown(now + 1));
  Step(2);
  EXPECT_EQ(crowd()->numMonsterNow, now + 1) << "the crowd is the next model";
}

// Once per level reached: declined, it is not offered again on the retries of that level (nor
// after a restart), and the next third level offers it again.
TEST_F(TimeTravelTest, RetriesOfALevelDoNotOfferItAgain) {
  UITimeTravel* t = AtLevel(6);
  ASSERT_TRUE(t && t->IsShow());
  t->OnClickBtnBack();
  ASSERT_FALSE(t->IsShow());
  for (int retry = 0; retry < 2; ++retry) {
    SCOPED_TRACE(retry);
    gm()->StartCurrentLevel();
    PlayerController::Ins()->characterEvent->GameLose();
    StepSeconds(0.6);
    UiLose* lose = gm()->GetUiController()->UiLose.Get();
    ASSERT_TRUE(lose->IsShow());
    lose->OnClickBtnRetry();
    ASSERT_TRUE(StepUntilLevel(600));
    Step();
    EXPECT_EQ(gm()->GetDataLevel()->displayLevel, 6);
    EXPECT_FALSE(t->IsShow()) << "offered again on a retry";
  }
  // A restart on the same save: still offered already.
  world = std::make_unique<engine::Engine>(5);
  Boot(store);
  ASSERT_TRUE(StepUntilLevel());
  Step();
  t = dynamic_cast<UITimeTravel*>(gm()->GetUiController()->UITimeTravel.Get());
  EXPECT_FALSE(t->IsShow());
  // The next level that offers it.
  gm()->GetDataLevel()->displayLevel = 9;
  gm()->GetUiController()->CheckOpenUI();
  EXPECT_TRUE(t->IsShow());
}

TEST_F(TimeTravelTest, NotOnAFifthLevelAndNothingToOfferPastTheLastModel) {
  UITimeTravel* t = AtLevel(15);
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->IsShow());
  crowd()->numMonsterNow = MonsterModels::kCount - 1;
  t->Show(true, true);
  EXPECT_FALSE(t->Init());
  EXPECT_FALSE(t->IsShow());
}

}  // namespace
}  // namespace hdtest
