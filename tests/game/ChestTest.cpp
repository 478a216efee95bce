// The chest room through the real screen, wallet and store: a key per chest, coins before any
// video, the track's item in the first chest after one, Done and Close, and a video's keys once.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/ads/MaxMediationController.h"
#include "game/rewards/ItemChest.h"
#include "game/rewards/PopupChestKey.h"
#include "game/screens/PopupDialogCanvas.h"
#include "game/screens/UiController.h"
#include "game/GameFixture.h"

namespace hdtest {
namespace {

class ChestTest : public GameFixture {
 protected:
  PopupChestKey* Open(int keys, RewardEndGame prize = {TypeEquipment::HAT, 4, 1, 350}) {
    gm()->GetProfile()->AddKey(keys - gm()->GetProfile()->GetKey(), "");
    gm()->GetUiController()->OpenPopupChestKey(prize);
    auto* room = dynamic_cast<PopupChestKey*>(gm()->GetUiController()->PopupChestKey.Get());
    EXPECT_TRUE(room && room->IsShow());
    return room;
  }
  ItemChest* Chest(PopupChestKey* room, int i) { return room->listChest[static_cast<size_t>(i)].Get(); }
  std::vector<std::pair<int, std::string>> coins;
  void Watch() {
    gm()->GetProfile()->goldChanged.Subscribe([this](int amount, std::string_view source) { coins.push_back({amount, std::string(source)}); });
  }
};

TEST_F(ChestTest, KeysOpenChestsOfCoinsUntilAVideoBringsTheBigPrize) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  Watch();
  PopupChestKey* room = Open(3);
  EXPECT_FALSE(room->btnVideo->gameObject()->activeSelf());
  for (int i = 0; i < 3; ++i) Chest(room, i)->OnClickBtnChest();
  ASSERT_EQ(coins.size(), 3u);
  for (auto& [amount, source] : coins) {
    EXPECT_GE(amount, 100);
    EXPECT_LT(amount, 250);
    EXPECT_EQ(source, "video_reward_chest_key");
  }
  EXPECT_EQ(gm()->GetProfile()->GetKey(), 0);
  EXPECT_TRUE(room->btnVideo->gameObject()->activeSelf()) << "out of keys: the video";
  // No key: the chest stays shut and says so.
  Chest(room, 3)->OnClickBtnChest();
  EXPECT_TRUE(Chest(room, 3)->btnChest->gameObject()->activeSelf());
  EXPECT_EQ(PopupDialogCanvas::Instance(*world)->text->text(), "Not Enough Key");
  EXPECT_EQ(coins.size(), 3u);

  // A video: three keys; the next chest holds the track's item, the one after coins.
  const int index = data()->GetCurrentIndexRewardEndGame();
  room->OnRewardedVideo(1);
  EXPECT_EQ(gm()->GetProfile()->GetKey(), 3);
  Chest(room, 3)->OnClickBtnChest();
  EXPECT_TRUE(data()->GetUnlockSkin(TypeEquipment::HAT, 4));
  EXPECT_EQ(data()->GetCurrentIndexRewardEndGame(), index + 1);
  EXPECT_EQ(coins.size(), 3u);
  Chest(room, 4)->OnClickBtnChest();
  EXPECT_EQ(coins.size(), 4u);
  // A second video: Done takes the video's place; Done keeps the keys left.
  room->OnRewardedVideo(1);
  Chest(room, 5)->OnClickBtnChest();
  EXPECT_TRUE(room->btnDone->gameObject()->activeSelf());
  EXPECT_FALSE(room->btnVideo->gameObject()->activeSelf());
  const int left = gm()->GetProfile()->GetKey();
  EXPECT_GT(left, 0);
  room->OnClickBtnDone();
  EXPECT_EQ(gm()->GetProfile()->GetKey(), left);
}

TEST_F(ChestTest, AnOwnedPrizePaysItsCoinsCloseGivesUpTheKeysAndNoKeysShowsTheVideo) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  Watch();
  data()->SetInt(PlayerDataManager::KeyUnlock(TypeEquipment::HAT, 4), 1);
  PopupChestKey* room = Open(0);
  EXPECT_TRUE(room->btnVideo->gameObject()->activeSelf()) << "entered with no key";
  room->OnRewardedVideo(1);
  Chest(room, 0)->OnClickBtnChest();
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins[0].first, 350);
  EXPECT_EQ(Chest(room, 0)->txtAmountCoin->text(), "+350");
  room->OnClickBtnClose();
  EXPECT_EQ(gm()->GetProfile()->GetKey(), 0) << "the keys left go with the room";
}

TEST_F(ChestTest, AVideoRewardSentTwiceGivesItsKeysOnce) {
  engine::LocalAdNetworkConfig c = QuickAds();
  c.duplicateReward = true;
  BootWithAds(c);
  ASSERT_TRUE(StepUntilLevel());
  StepSeconds(3.0);
  PopupChestKey* room = Open(0);
  room->OnClickBtnVideo();
  StepSeconds(6.0);
  EXPECT_EQ(gm()->GetProfile()->GetKey(), 3);
  EXPECT_EQ(room->NumberWatchVideo, 1);
}

}  // namespace
}  // namespace hdtest
