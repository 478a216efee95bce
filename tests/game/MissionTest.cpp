// The daily missions through the real screen, wallet and store: a reached mission pays once and
// stays claimed, the video mission is reached by its own video, the counters start again on a
// new local day only, and bad data cannot break the bar.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/kit/DateTime.h"
#include "game/rewards/ItemMission.h"
#include "game/rewards/MissionTable.h"
#include "game/rewards/UIMission.h"
#include "game/screens/PopupDialogCanvas.h"
#include "game/screens/UiController.h"

namespace hdtest {
namespace {

class MissionTest : public GameFixture {
 protected:
  void TearDown() override {
    DateTime::SetClock({});
    GameFixture::TearDown();
  }
  UIMission* Open() {
    gm()->GetUiController()->OpenUIMission();
    auto* m = dynamic_cast<UIMission*>(gm()->GetUiController()->UIMission.Get());
    EXPECT_TRUE(m && m->IsShow());
    return m;
  }
  ItemMission* Item(UIMission* m, int n) { return m->itemMisson[static_cast<size_t>(n)].Get(); }
};

TEST_F(MissionTest, AReachedMissionPaysOnceAndStaysClaimed) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  data()->SetMission(0, 7);  // past its target of 5
  UIMission* m = Open();
  ItemMission* wins = Item(m, 0);
  EXPECT_EQ(wins->txtNumDone->text(), "5 / 5");
  EXPECT_EQ(wins->imgNum->fillAmount(), 1.0f);
  EXPECT_TRUE(wins->objClaim->activeSelf());
  ItemMission* spins = Item(m, 1);  // not reached: a press does nothing
  spins->OnClickMission();
  EXPECT_EQ(gm()->GetProfile()->GetGold(), 0);

  wins->OnClickMission();
  wins->OnClickMission();
  EXPECT_EQ(gm()->GetProfile()->GetGold(), wins->numMoney);
  EXPECT_EQ(data()->GetMissionDone(0), 1);
  EXPECT_EQ(m->txtNumMissonDone->text(), "COMPLETED 1/5");
  m->OnBackPressed();
  m = Open();
  EXPECT_TRUE(Item(m, 0)->objTick->activeSelf());
  Item(m, 0)->OnClickMission();
  EXPECT_EQ(gm()->GetProfile()->GetGold(), wins->numMoney);
}

TEST_F(MissionTest, TheVideoMissionIsReachedByItsVideoOnly) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  UIMission* m = Open();
  ItemMission* video = Item(m, 4);
  ASSERT_TRUE(video->isBtnVideo);
  video->OnClickMission();  // no ad network: no video
  EXPECT_EQ(data()->GetMission(4), 0);
  EXPECT_TRUE(PopupDialogCanvas::Instance(*world)->IsShow());
  EXPECT_FALSE(video->objClaim->activeSelf());
  video->OnRewardVideo();  // as the video would pay
  video->OnRewardVideo();  // and a duplicate
  EXPECT_EQ(data()->GetMission(4), 1);
  EXPECT_TRUE(video->objClaim->activeSelf());
  EXPECT_EQ(gm()->GetProfile()->GetGold(), 0) << "reaching is not claiming";
  video->OnClickMission();
  EXPECT_EQ(gm()->GetProfile()->GetGold(), video->numMoney);
  EXPECT_EQ(data()->GetMissionDone(4), 1);
}

TEST_F(MissionTest, CountersStartAgainOnANewLocalDayOnly) {
  auto at = [](int y, int mo, int d, int h) {
    DateTime t = *DateTime::FromParts(y, mo, d, h, 0, 0, DateTime::Kind::Local);
    const DateTime::Instant i = t.ToInstant();
    DateTime::SetClock([i] { return i; });
  };
  at(2026, 3, 10, 9);
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  for (int n = 0; n < 5; ++n) data()->SetMission(n, 3);
  data()->SetMissionDone(2, 1);
  at(2026, 3, 10, 23);
  gm()->SetNewMission();  // the same day
  EXPECT_EQ(data()->GetMission(0), 3);
  EXPECT_EQ(data()->GetMissionDone(2), 1);
  at(2026, 3, 11, 0);
  gm()->SetNewMission();
  for (int n = 0; n < 5; ++n) {
    EXPECT_EQ(data()->GetMission(n), 0) << n;
    EXPECT_EQ(data()->GetMissionDone(n), 0) << n;
  }
  // Reset with the clock a year ahead, then the clock put back: a new day at once, not a year on.
  at(2027, 3, 11, 9);
  data()->SetMission(0, 4);
  gm()->SetNewMission();
  EXPECT_EQ(data()->GetMission(0), 0);
  at(2026, 3, 11, 10);
  data()->SetMission(0, 4);
  gm()->SetNewMission();
  EXPECT_EQ(data()->GetMission(0), 0) << "a stored day ahead of the clock starts the day again";
  data()->SetMission(0, 4);
  gm()->SetNewMission();
  EXPECT_EQ(data()->GetMission(0), 4) << "and then the same day holds";
  // The clock reads the last second of the day, then past midnight: never a negative time.
  at(2026, 3, 11, 23);
  UIMission* m = Open();
  m->timeBegin = 0.5;
  StepSeconds(1.0);
  EXPECT_EQ(m->txtTime->text(), "00:00:00");
}

TEST_F(MissionTest, ATargetOfNothingIsRefusedAndNeverBreaksTheBar) {
  std::vector<std::string> errors;
  auto rows =
      MissionTable::Parse(R"({"missions": [{"numNeed": 0}, {"numMoney": -5}, {}, {"isBtnVideo": 1}, {"title": "Watch"}]})", "missions.json", errors);
  EXPECT_EQ(rows[0].numNeed, MissionTable::BuiltIn()[0].numNeed);
  EXPECT_EQ(rows[1].numMoney, MissionTable::BuiltIn()[1].numMoney);
  EXPECT_EQ(rows[4].title, "Watch");
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("missions[0].numNeed: "), std::string::npos) << errors[0];
  errors.clear();
  MissionTable::Load(std::string(HD_SOURCE_DIR) + "/assets/data/missions.json", errors);
  EXPECT_TRUE(errors.empty());

  Boot();
  ASSERT_TRUE(StepUntilLevel());
  UIMission* m = Open();
  ItemMission* item = Item(m, 1);
  item->numNeed = 0;  // as a careless layout might set it
  item->Init(0, false, 1);
  EXPECT_FALSE(std::isnan(item->imgNum->fillAmount()));
}

}  // namespace
}  // namespace hdtest
