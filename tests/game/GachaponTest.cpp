// The gachapon in the real shop, wallet and store: 2500 coins roll it (2499 do not), one roll at
// a time, never the same prize twice in a row, the deck stays whole with the prize in its place,
// and without prizes nothing rolls and nothing is taken.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/lang/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/rewards/RewardName.h"
#include "game/rewards/UiGachapon.h"
#include "game/screens/UiController.h"

namespace hdtest {
namespace {

class GachaponTest : public GameFixture {
 protected:
  // Can return null: the failed expectation is recorded but doesn't end the test, so callers check
  // the pointer themselves.
  UiGachapon* Open() {
    gm()->GetUiController()->OpenShopCharacter();
    auto* g = world->FindObjectOfType<UiGachapon>(true);
    EXPECT_NE(g, nullptr);
    if (g) g->OnClickBtnGacha();
    return g;
  }
};

TEST_F(GachaponTest, TheExactPriceRollsOneAtATimeAndTheDeckStaysWhole) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  UiGachapon* g = Open();
  ASSERT_TRUE(g && g->Playable());
  // One coin short of the price. The refusal must leave both the wallet and mission value 2 as
  // they were.
  gm()->GetProfile()->AddGold(UiGachapon::GOLD_PRICE - 1, "");
  g->OnClickBtnGachaByGold();
  EXPECT_TRUE(g->objDontEnoughCoin->activeSelf());
  EXPECT_EQ(data()->GetMission(2), 0);
  EXPECT_EQ(gm()->GetProfile()->GetGold(), UiGachapon::GOLD_PRICE - 1);
  gm()->GetProfile()->AddGold(1, "");
  g->OnClickBtnGachaByGold();
  EXPECT_EQ(gm()->GetProfile()->GetGold(), 0);
  EXPECT_EQ(data()->GetMission(2), 1);
  // rewardId indexes both the prize list and the icon list, and it is already set when the click
  // returns, before the roll has played out.
  const GachaponReward prize = g->dataGachapon.listGachaponRewards[static_cast<size_t>(g->rewardId)];
  // Prize ids count from 0 while the shown number counts from 1, so id 4 is named with n = 5.
  EXPECT_EQ(g->txtRewardName->text(), world->GetSystem<engine::Strings>().Format(RewardName::Key(prize.typeEquipment), {{"n", prize.id + 1}}))
      << "the reward panel names the prize";
  EXPECT_EQ(g->iconReward->sprite, g->listIcon[static_cast<size_t>(g->rewardId)]);
  EXPECT_TRUE(data()->GetUnlockSkin(prize.typeEquipment, prize.id)) << "given when the roll starts";
  // The wallet holds the full price again, so the next click can't be turned down for lack of
  // coins, only because a roll is running.
  gm()->GetProfile()->AddGold(UiGachapon::GOLD_PRICE, "");
  g->OnClickBtnGachaByGold();  // during the roll: nothing
  EXPECT_EQ(gm()->GetProfile()->GetGold(), UiGachapon::GOLD_PRICE);
  EXPECT_EQ(data()->GetMission(2), 1);
  // The extra 0.2 seconds carries the clock past the end of the roll.
  StepSeconds(UiGachapon::GACHATIME + 0.2);
  EXPECT_TRUE(g->panelReward->activeSelf());
  g->OnClickBtnClaim();

  // Sorted copies compare the contents and ignore the order: decks 2,0,1 and 1,2,0 both sort to
  // 0,1,2, while a lost or doubled entry would show.
  std::vector<int> sorted = g->dataGachapon.listIndex;
  std::sort(sorted.begin(), sorted.end());
  // Starts from the paid prize, so the first pass of the loop is also checked for a repeat.
  int last = g->rewardId;
  for (int roll = 0; roll < 50; ++roll) {
    // Draws directly, without payment or waiting.
    g->SetUpReward();
    EXPECT_NE(g->rewardId, last) << "roll " << roll;
    last = g->rewardId;
    EXPECT_EQ(g->dataGachapon.listIndex[static_cast<size_t>(g->rewardPosition)], g->rewardId);
    std::vector<int> now = g->dataGachapon.listIndex;
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, sorted) << "the deck is only shuffled";
  }
}

// Both entry buttons open the machine over the shop, and its close button brings the shop back.
TEST_F(GachaponTest, BothEntryButtonsOpenTheMachine) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  gm()->GetUiController()->OpenShopCharacter();
  auto* g = world->FindObjectOfType<UiGachapon>(true);
  ASSERT_NE(g, nullptr);
  Step();
  // The second pass needs the first to have closed the panel and shown the shop again, or its
  // button would not be active in the hierarchy.
  for (engine::ui::Button* entry : {g->btnGacha.Get(), g->btnGachaShop.Get()}) {
    ASSERT_NE(entry, nullptr);
    SCOPED_TRACE(entry->gameObject()->name());
    ASSERT_TRUE(entry->gameObject()->activeInHierarchy());
    entry->Press();
    EXPECT_TRUE(g->panelGacha->activeSelf());
    EXPECT_FALSE(g->objShop->activeSelf());
    g->btnClose->Press();
    EXPECT_FALSE(g->panelGacha->activeSelf());
    EXPECT_TRUE(g->objShop->activeSelf());
  }
}

// The "Not enough coins" notice goes by itself; a new refusal gives it its full time again; closing
// the panel takes it away at once.
TEST_F(GachaponTest, TheNotEnoughCoinsNoticeGoesAway) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  UiGachapon* g = Open();
  ASSERT_TRUE(g && g->Playable());
  // No gold was added, so this click is refused and raises the notice.
  g->OnClickBtnGachaByGold();
  ASSERT_TRUE(g->objDontEnoughCoin->activeSelf());
  StepSeconds(UiGachapon::kNoticeSeconds - 0.5);
  EXPECT_TRUE(g->objDontEnoughCoin->activeSelf());
  g->OnClickBtnGachaByGold();
  // By now about twice kNoticeSeconds less 0.7 has passed since the first refusal, but only
  // kNoticeSeconds less 0.2 since the second. The next 0.4 seconds takes the second count 0.2 past
  // its end.
  StepSeconds(UiGachapon::kNoticeSeconds - 0.2);
  EXPECT_TRUE(g->objDontEnoughCoin->activeSelf()) << "the second refusal's full time";
  StepSeconds(0.4);
  EXPECT_FALSE(g->objDontEnoughCoin->activeSelf());
  g->OnClickBtnGachaByGold();
  // No time is stepped before the check, so the notice must go within this call.
  g->OnClickBtnClose();
  EXPECT_FALSE(g->objDontEnoughCoin->activeSelf());
}

TEST_F(GachaponTest, WithoutPrizesNothingRollsAndNothingIsTaken) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  UiGachapon* g = Open();
  ASSERT_NE(g, nullptr);
  g->dataGachapon = {};
  // Enough for a roll, so price isn't what stops it.
  gm()->GetProfile()->AddGold(5000, "");
  g->OnClickBtnGachaByGold();
  // Calling the reward step directly must not take gold or move the mission value either.
  g->OnReward(1);
  EXPECT_EQ(gm()->GetProfile()->GetGold(), 5000);
  EXPECT_EQ(data()->GetMission(2), 0);
  std::vector<std::string> errors;
  EXPECT_TRUE(GachaData::Parse(R"({"prizes": [{"type": "HAT", "id": 1}], "deck": [0]})", "g.json", 20, errors).listGachaponRewards.empty());
  EXPECT_TRUE(
      GachaData::Parse(R"({"prizes": [{"type": "HAT", "id": 1}, {"type": "PET", "id": 2}], "deck": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})",
                       "g.json", 20, errors)
          .listGachaponRewards.empty())
      << "a deck without prize 1";
  // Parse appends to the list it is given: two rejected inputs, two errors. It is cleared before
  // the game's own data file is loaded, which must give none.
  EXPECT_EQ(errors.size(), 2u);
  errors.clear();
  EXPECT_FALSE(GachaData::Load(std::string(HD_SOURCE_DIR) + "/assets/data/gachapon.json", 20, errors).listGachaponRewards.empty());
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace hdtest
