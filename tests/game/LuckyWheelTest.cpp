// The lucky wheel through the real screen, wallet and store, on a clock the test sets: the free
// spin's fifteen minutes whatever the clock does, one spin at a time, a spin cut short paid at
// the next opening, the prizes by kind, and where the wheel stops.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/kit/DateTime.h"
#include "game/rewards/ItemFreeReward.h"
#include "game/rewards/LuckyWheel.h"
#include "game/rewards/LuckyWheelTable.h"
#include "game/screens/UiController.h"

namespace hdtest {
namespace {

constexpr int64_t kT = 1767268800;  // 2026-01-01 12:00:00 UTC

// The clock stands still at the time last given to At. StepSeconds runs the game's frames but does
// not move DateTime, so a test has to move both when a cooldown should pass on an open screen.
class LuckyWheelTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    At(kT);
  }
  void TearDown() override {
    DateTime::SetClock({});
    GameFixture::TearDown();
  }
  void At(int64_t unixSeconds) {
    // The seconds are captured by value, because the function is called long after At has
    // returned.
    DateTime::SetClock([unixSeconds] { return DateTime::Instant(std::chrono::seconds(unixSeconds)); });
  }
  // Opens through the controller as the game does. Opening is also the moment when a spin left
  // unfinished is paid.
  LuckyWheel* Open() {
    gm()->GetUiController()->OpenLuckyWheel();
    auto* w = dynamic_cast<LuckyWheel*>(gm()->GetUiController()->LuckeyWheel.Get());
    EXPECT_TRUE(w && w->IsShow());
    return w;
  }
  bool ClockShown(LuckyWheel* w) { return w->objClockFreeSpin->activeSelf(); }
};

TEST_F(LuckyWheelTest, TheFreeSpinWaitsFifteenMinutesWhateverTheClockDoes) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  LuckyWheel* w = Open();
  EXPECT_TRUE(w->btnFreeSpin->interactable);
  EXPECT_FALSE(ClockShown(w));
  w->OnClickBtnFreeSpin();
  // Long enough for the whole turn to finish. The clock is still at kT, so the cooldown counts
  // from there.
  StepSeconds(3.5);
  EXPECT_FALSE(w->btnFreeSpin->interactable);
  w->OnBackPressed();

  At(kT + 100);
  w = Open();
  EXPECT_TRUE(ClockShown(w));
  // 900 - 100 = 800 seconds, which is 13 minutes and 20 seconds.
  EXPECT_EQ(w->txtClockFreeSpin->text(), "13:20");
  At(kT + 899);
  // The screen stays open here, so it has to notice the new time by itself. At 899 seconds, one
  // second is still missing.
  StepSeconds(1.1);
  EXPECT_FALSE(w->btnFreeSpin->interactable);
  At(kT + 900);
  world->time().timeScale = 0.0f;  // a paused game: the cooldown runs on real time
  StepSeconds(1.1);
  world->time().timeScale = 1.0f;
  EXPECT_TRUE(w->btnFreeSpin->interactable);
  EXPECT_FALSE(ClockShown(w));

  // Spun again, then the clock goes back an hour: never more than 15:00 to wait.
  w->OnClickBtnFreeSpin();
  StepSeconds(3.5);
  At(kT + 900 - 3600);
  // The last spin was at kT + 900 and the clock now shows kT - 2700. Plain subtraction would give
  // a wait of 4500 seconds; it is held at the cooldown.
  EXPECT_LE(w->FreeSpinWait(), LuckyWheel::kCooldown);
  w->OnBackPressed();
  w = Open();
  EXPECT_EQ(w->txtClockFreeSpin->text(), "15:00");
  // An unreadable time of the last free spin: the spin is available.
  data()->SetTimeLoginSpinFreeWheel("not a time");
  w->OnBackPressed();
  w = Open();
  EXPECT_TRUE(w->btnFreeSpin->interactable);
  EXPECT_EQ(w->FreeSpinWait(), 0);
}

// The clock put back a year during the wait: the countdown still runs down with play and
// the spin is back within the fifteen minutes, not when the clock catches up.
TEST_F(LuckyWheelTest, AClockPutBackDuringTheWaitDoesNotFreezeIt) {
  constexpr int64_t kYear = 365 * 86400;
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  LuckyWheel* w = Open();
  w->OnClickBtnFreeSpin();
  StepSeconds(3.5);
  At(kT + 300);
  StepSeconds(1.1);
  EXPECT_EQ(w->txtClockFreeSpin->text(), "10:00");
  At(kT + 300 - kYear);
  StepSeconds(1.1);
  EXPECT_EQ(w->txtClockFreeSpin->text(), "10:00") << "the five minutes waited still count";
  At(kT + 600 - kYear);
  StepSeconds(1.1);
  EXPECT_EQ(w->txtClockFreeSpin->text(), "05:00");
  EXPECT_FALSE(w->btnFreeSpin->interactable);
  At(kT + 900 - kYear);
  StepSeconds(1.1);
  EXPECT_TRUE(w->btnFreeSpin->interactable);
  EXPECT_FALSE(ClockShown(w));
  // Put back while the wheel is closed: reopened, it waits no more than the cooldown and runs.
  w->OnClickBtnFreeSpin();
  StepSeconds(3.5);
  w->OnBackPressed();
  At(kT + 900 - 2 * kYear);
  w = Open();
  EXPECT_LE(w->FreeSpinWait(), LuckyWheel::kCooldown);
  At(kT + 900 - 2 * kYear + LuckyWheel::kCooldown);
  StepSeconds(1.1);
  EXPECT_TRUE(w->btnFreeSpin->interactable);
}

TEST_F(LuckyWheelTest, OneSpinAtATimeAndItStopsOnTheDrawnSegment) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  LuckyWheel* w = Open();
  // The second spin starts from where the first one stopped, which checks that the landing angle
  // does not depend on the starting angle.
  for (int spin = 0; spin < 2; ++spin) {
    SCOPED_TRACE(spin);
    const float before = w->wheel->localEulerAngles().z;
    w->OnRewardVideo(1);
    // The segment is already drawn when the turn begins; the animation only leads to it. The value
    // must therefore stay the same while the two calls below are ignored.
    const int slot = w->slotWheel;
    w->OnClickBtnFreeSpin();  // during the turn: no second spin
    w->OnRewardVideo(1);
    EXPECT_EQ(w->slotWheel, slot);
    StepSeconds(1.5);
    const float mid = w->wheel->localEulerAngles().z;
    EXPECT_NE(mid, before) << "it turns";
    StepSeconds(2.0);
    // The double remainder brings any angle into the range from 0 up to 360, negative ones too:
    // -45 becomes 315.
    const float z = std::fmod(std::fmod(w->wheel->localEulerAngles().z, 360.0f) + 360.0f, 360.0f);
    // The half degree is added so that an angle just below a segment passes: 89.8 becomes 90.3 and
    // leaves 0.3, where it would otherwise leave 44.8.
    EXPECT_NEAR(std::fmod(z + 0.5f, 45.0f), 0.5f, 0.6f);
    // Each of the eight segments takes 45 degrees, so 270 is segment 6. The remainder by 8 turns
    // an angle that rounds up to 360 back into segment 0.
    EXPECT_EQ(static_cast<int>(std::lround(z / 45.0f)) % 8, slot);
  }
  // The calls refused during the turn must not count either, so two spins give exactly 2.
  EXPECT_EQ(data()->GetMission(1), 2) << "one count per spin";
  EXPECT_EQ(data()->GetNumberWatchVideoSpin(), 2);
}

TEST_F(LuckyWheelTest, ASpinCutShortIsPaidOnceAtTheNextOpening) {
  auto store = std::make_shared<engine::MemorySettingsStore>();
  Boot(store);
  ASSERT_TRUE(StepUntilLevel());
  // Every prize is coins, so the payment shows in the wallet.
  auto& rows = data()->DataLuckyWheel.ListDataRewrds;
  for (auto& r : rows) r = DataRewardLuckyWheel{TypeGift::GOLD, 0, 250, 0};
  LuckyWheel* w = Open();
  w->OnRewardVideo(1);
  StepSeconds(1.0);
  // The drawn segment is in the store while the wheel still turns. The next run can pay the spin
  // only because of this record.
  EXPECT_EQ(store->GetInt(LuckyWheel::kPendingSlot, -1), w->slotWheel);
  // The game ends mid-turn; the save remains.
  TearDown();
  // Tearing down and setting up by hand stands for a restart within one test. The local pointer
  // keeps the store alive in between.
  SetUp();
  Boot(store);
  ASSERT_TRUE(StepUntilLevel());
  // The new boot has its own prize table, so the coins must be put in again before the wheel opens
  // and pays.
  for (auto& r : data()->DataLuckyWheel.ListDataRewrds) r = DataRewardLuckyWheel{TypeGift::GOLD, 0, 250, 0};
  // Booting alone pays nothing; the payment waits for the opening.
  EXPECT_EQ(gm()->GetProfile()->GetGold(), 0);
  Open();
  EXPECT_EQ(gm()->GetProfile()->GetGold(), 250);
  EXPECT_EQ(data()->GetMission(1), 1);
  EXPECT_EQ(data()->GetNumberWatchVideoSpin(), 1);
  gm()->GetUiController()->LuckeyWheel->OnBackPressed();
  Open();
  EXPECT_EQ(gm()->GetProfile()->GetGold(), 250) << "paid once";
  // The record is removed with the payment, which is why the second opening adds nothing.
  EXPECT_EQ(store->GetInt(LuckyWheel::kPendingSlot, -1), -1);
}

TEST_F(LuckyWheelTest, EachKindOfPrizePaysAsItShould) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  struct Case {
    DataRewardLuckyWheel row;
    bool owned;
    int coins;
  } cases[] = {
      {{TypeGift::GOLD, 0, 120, 0}, false, 120}, {{TypeGift::HAT, 3, 0, 300}, true, 300}, {{TypeGift::SKIN, 4, 0, 400}, true, 400},
      {{TypeGift::HAT, 4, 0, 300}, false, 0},    {{TypeGift::PET, 3, 0, 200}, false, 0},
  };
  LuckyWheel* w = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.row.Type));
    for (auto& r : data()->DataLuckyWheel.ListDataRewrds) r = c.row;
    const TypeEquipment kind = c.row.Type == TypeGift::HAT    ? TypeEquipment::HAT
                               : c.row.Type == TypeGift::SKIN ? TypeEquipment::SKIN
                                                              : TypeEquipment::PET;
    if (c.owned) data()->SetInt(PlayerDataManager::KeyUnlock(kind, c.row.IdType), 1);
    const int before = gm()->GetProfile()->GetGold();
    w->OnRewardVideo(1);
    StepSeconds(3.5);
    EXPECT_EQ(gm()->GetProfile()->GetGold() - before, c.coins);
    if (c.row.Type != TypeGift::GOLD) {
      EXPECT_TRUE(data()->GetUnlockSkin(kind, c.row.IdType));
      if (!c.owned) {
        EXPECT_EQ(data()->GetIdEquipSkin(kind), c.row.IdType) << "a new item is worn";
      }
    }
  }
}

// The free rewards under the wheel: reached by the spin count, given once with the claim popup,
// and standing on the 20-spin bar at their count.
TEST_F(LuckyWheelTest, AMilestoneReachedIsGivenOnceAndStandsAtItsCount) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  data()->DataLuckyWheel.ListDataReceiveFrees = {{TypeEquipment::SKIN, 12, 10, 0}};
  data()->SetNumberWatchVideoSpin(9);
  LuckyWheel* w = Open();
  ASSERT_FALSE(w->listFreeRewards.empty());
  ItemFreeReward* marker = w->listFreeRewards[0].Get();
  EXPECT_FALSE(data()->GetUnlockSkin(TypeEquipment::SKIN, 12));
  EXPECT_FLOAT_EQ(marker->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x, 315.0f);
  data()->SetNumberWatchVideoSpin(10);
  w->Init();
  EXPECT_TRUE(data()->GetUnlockSkin(TypeEquipment::SKIN, 12));
  EXPECT_EQ(data()->GetIdEquipSkin(TypeEquipment::SKIN), 12);
  UICanvas* popup = gm()->GetUiController()->PopupRewardEndGame.Get();
  ASSERT_TRUE(popup && popup->IsShow());
  popup->OnBackPressed();
  data()->SetIdEquipSkin(TypeEquipment::SKIN, 0);
  w->Init();
  EXPECT_FALSE(popup->IsShow()) << "given once";
  EXPECT_EQ(data()->GetIdEquipSkin(TypeEquipment::SKIN), 0);
  std::vector<std::string> errors;
  auto ms = LuckyWheelTable::ParseMilestones(R"({"milestones": [{"type": "PET", "id": 2, "spins": 0}, {"type": "HAT", "id": 1, "spins": 30}]})",
                                             "wheel.json", errors);
  ASSERT_EQ(ms.size(), 1u);
  EXPECT_EQ(errors.size(), 1u);
}

TEST(LuckyWheelTable, OnlyEightGoodSegmentsMakeAWheel) {
  std::vector<std::string> errors;
  std::string eight = R"({"segments": [)";
  for (int i = 0; i < 8; ++i) eight += std::string(i ? "," : "") + R"({"type": "GOLD", "amount": 10})";
  eight += "]}";
  EXPECT_EQ(LuckyWheelTable::Parse(eight, "wheel.json", errors).size(), 8u);
  EXPECT_TRUE(errors.empty());
  std::string bad = eight;
  bad.replace(bad.find(R"("amount": 10)"), 12, R"("amount": -1)");
  EXPECT_TRUE(LuckyWheelTable::Parse(bad, "wheel.json", errors).empty());
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("segments[0].amount: "), std::string::npos) << errors[0];
  errors.clear();
  EXPECT_EQ(LuckyWheelTable::Load(std::string(HD_SOURCE_DIR) + "/assets/data/wheel.json", errors).size(), 8u);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace hdtest
