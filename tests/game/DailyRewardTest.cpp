// The daily gift through the real screen, wallet and store, on a clock the test sets: one
// collection per UTC day, twice for a video but never twice for a day, the cycle of seven,
// stored days out of the cycle, and a clock moved forward and back.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/kit/DateTime.h"
#include "game/rewards/DailyRewardTable.h"
#include "game/rewards/UIDailyReward.h"
#include "game/rewards/UIDailyRewardItem.h"
#include "game/screens/UiController.h"

namespace hdtest {
namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kNoon = 1767268800;  // 2026-01-01 12:00:00 UTC

class DailyRewardTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    At(kNoon);
  }
  void TearDown() override {
    DateTime::SetClock({});
    GameFixture::TearDown();
  }
  void At(int64_t unixSeconds) {
    DateTime::SetClock([unixSeconds] { return DateTime::Instant(std::chrono::seconds(unixSeconds)); });
  }
  UIDailyReward* Open() {
    gm()->GetUiController()->OpenUIDalyReward();
    auto* d = dynamic_cast<UIDailyReward*>(gm()->GetUiController()->UIDailyReward.Get());
    EXPECT_TRUE(d && d->IsShow());
    return d;
  }
  // 1 collected, 2 today, 3 to come: as the cell shows it.
  int State(UIDailyReward* d, int day) {
    UIDailyRewardItem* c = d->listDailyRewardItems[static_cast<size_t>(day - 1)].Get();
    if (c->coatingObject->activeSelf()) return 1;
    return c->imageBackground->sprite == c->spriteBackgrounds[0] ? 2 : 3;
  }
  bool Buttons(UIDailyReward* d) { return d->buttonFree->gameObject()->activeSelf() && d->buttonX2->gameObject()->activeSelf(); }
  int Gold() { return gm()->GetProfile()->GetGold(); }
};

TEST_F(DailyRewardTest, OneCollectionPerUtcDayAndTheCycleOfSeven) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  UIDailyReward* d = Open();
  EXPECT_EQ(State(d, 1), 2);
  EXPECT_EQ(State(d, 2), 3);
  EXPECT_TRUE(Buttons(d));
  d->OnClickFree();
  EXPECT_EQ(Gold(), DailyRewardTable::kBuiltIn[0]);
  EXPECT_EQ(State(d, 1), 1);
  EXPECT_FALSE(Buttons(d));
  d->OnClickFree();  // again the same day
  EXPECT_EQ(Gold(), DailyRewardTable::kBuiltIn[0]);

  At(kNoon + kDay / 2 - 1);  // 23:59:59 UTC: still collected
  EXPECT_TRUE(data()->IsReceivedDailyReward());
  At(kNoon + kDay / 2);  // midnight: day 2 is open
  d = Open();
  EXPECT_EQ(State(d, 1), 1);
  EXPECT_EQ(State(d, 2), 2);
  EXPECT_TRUE(Buttons(d));

  // Days 2 to 7, one a day; then all seven stand collected and day 1 comes back.
  int expected = Gold();
  for (int day = 2; day <= 7; ++day) {
    At(kNoon + kDay * (day - 1));
    d = Open();
    ASSERT_EQ(State(d, day), 2) << day;
    d->OnClickFree();
    expected += DailyRewardTable::kBuiltIn[static_cast<size_t>(day - 1)];
  }
  EXPECT_EQ(Gold(), expected);
  EXPECT_EQ(data()->GetDailyRewardData().DayIndex, 1);
  d = Open();
  for (int day = 1; day <= 7; ++day) EXPECT_EQ(State(d, day), 1) << day;
  // The next day the cells start again, without the grey of a collected day.
  At(kNoon + kDay * 7);
  d = Open();
  EXPECT_EQ(State(d, 1), 2);
  for (int day = 1; day <= 7; ++day) {
    UIDailyRewardItem* c = d->listDailyRewardItems[static_cast<size_t>(day - 1)].Get();
    EXPECT_EQ(c->imageBackground->color, engine::Color::White()) << day;
    EXPECT_TRUE(c->textCoin->gameObject()->activeSelf()) << day;
  }
}

TEST_F(DailyRewardTest, AVideoPaysTwiceTheDayOnceWhateverArrivesLater) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  UIDailyReward* d = Open();
  d->OnRewardX2();
  d->OnRewardX2();  // a duplicate reward
  EXPECT_EQ(Gold(), 2 * DailyRewardTable::kBuiltIn[0]);
  EXPECT_EQ(data()->GetDailyRewardData().DayIndex, 2) << "one day on, not two";
  d->OnClickFree();  // and a Free after the video
  EXPECT_EQ(Gold(), 2 * DailyRewardTable::kBuiltIn[0]);
  // A Free first, then a late video: the video pays nothing.
  At(kNoon + kDay);
  d = Open();
  d->OnClickFree();
  d->OnRewardX2();
  EXPECT_EQ(Gold(), 2 * DailyRewardTable::kBuiltIn[0] + DailyRewardTable::kBuiltIn[1]);
  EXPECT_EQ(data()->GetDailyRewardData().DayIndex, 3);
}

TEST_F(DailyRewardTest, StoredDaysOutOfTheCycleAndAClockMovedForwardAndBack) {
  for (const char* stored : {R"({"DayIndex":0,"NextDay":0})", R"({"DayIndex":9,"NextDay":0})", R"({"DayIndex":-3,"NextDay":0})", "not json"}) {
    SCOPED_TRACE(stored);
    TearDown();
    SetUp();
    auto store = std::make_shared<engine::MemorySettingsStore>();
    store->SetString("DATA_DAILY_REWARD", stored);
    Boot(store);
    ASSERT_TRUE(StepUntilLevel());
    UIDailyReward* d = Open();
    EXPECT_EQ(State(d, 1), 2);
    d->OnClickFree();
    EXPECT_EQ(Gold(), DailyRewardTable::kBuiltIn[0]);
  }
  // Collected with the clock two years ahead, then the clock is put back: open again at the
  // coming midnight, not in two years.
  TearDown();
  SetUp();
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  At(kNoon + 730 * kDay);
  Open()->OnClickFree();
  At(kNoon);
  EXPECT_TRUE(data()->IsReceivedDailyReward());
  At(kNoon + kDay / 2);
  EXPECT_FALSE(data()->IsReceivedDailyReward());
}

// Collected today, then with the clock a day ahead (tomorrow's gift), then the clock is put
// back: tomorrow, when it really comes, was paid already.
TEST_F(DailyRewardTest, ADayPaidWithTheClockAheadIsNotPaidAgainWhenItComes) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  Open()->OnClickFree();
  const int today = Gold();
  At(kNoon + kDay);
  EXPECT_FALSE(data()->IsReceivedDailyReward());
  Open()->OnClickFree();
  const int twoDays = Gold();
  EXPECT_GT(twoDays, today);
  At(kNoon);
  EXPECT_TRUE(data()->IsReceivedDailyReward());
  At(kNoon + kDay);
  EXPECT_TRUE(data()->IsReceivedDailyReward()) << "tomorrow was paid with the clock ahead";
  Open()->OnClickFree();
  EXPECT_EQ(Gold(), twoDays);
  At(kNoon + 2 * kDay);
  EXPECT_FALSE(data()->IsReceivedDailyReward());
}

TEST(DailyRewardTable, ABadDayKeepsItsBuiltInValue) {
  std::vector<std::string> errors;
  auto days = DailyRewardTable::Parse(R"({"coins": [10, 20, -5, 40, "x", 60, 70]})", "daily.json", errors);
  EXPECT_EQ(days[0], 10);
  EXPECT_EQ(days[2], DailyRewardTable::kBuiltIn[2]);
  EXPECT_EQ(days[4], DailyRewardTable::kBuiltIn[4]);
  EXPECT_EQ(days[6], 70);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("coins[2]: "), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("coins[4]: "), std::string::npos) << errors[1];
  errors.clear();
  EXPECT_EQ(DailyRewardTable::Parse(R"({"coins": [1, 2]})", "daily.json", errors), DailyRewardTable::kBuiltIn);
  EXPECT_EQ(errors.size(), 1u);
  errors.clear();
  auto shipped = DailyRewardTable::Load(std::string(HD_SOURCE_DIR) + "/assets/data/daily.json", errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(shipped, DailyRewardTable::kBuiltIn);
}

}  // namespace
}  // namespace hdtest
