// The main scene reads each data table from its own file and hands it to what shows or uses
// it; without the game's assets the built-in tables stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/GameFixture.h"
#include "game/boot/MainSceneTables.h"
#include "game/data/GameAssets.h"
#include "game/rewards/ItemMission.h"
#include "game/rewards/ShopCharacter.h"
#include "game/rewards/UIDailyReward.h"
#include "game/rewards/UIDailyRewardItem.h"
#include "game/rewards/UIMission.h"
#include "game/rewards/UiGachapon.h"
#include "game/screens/UiController.h"
#include "game/services/NotificationManager.h"

namespace hdtest {
namespace {

// The temporary stream is closed at the end of the statement, so the text is written out before
// the scene reads it. A file already there is replaced.
void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// Every table unlike the shipped one wherever its reader looks, so a table read from the wrong
// file or handed to the wrong screen shows.
std::filesystem::path WriteTables(const std::filesystem::path& root) {
  // The tables go into a data folder below the root, but the root is what the function returns,
  // because that is what GameAssets is given.
  const std::filesystem::path data = root / "data";
  std::filesystem::create_directories(data);
  // Seven coins, one per day: the check for day index d expects 11 + d, so the last day pays 17.
  Write(data / "daily.json", R"({"coins": [11, 12, 13, 14, 15, 16, 17]})");
  // Each mission gets numbers made from its index, so a swapped row shows: mission 0 needs 2 and
  // pays 21, mission 4 needs 6 and pays 25.
  std::string missions = R"({"missions": [)";
  for (int n = 0; n < 5; ++n)
    missions += (n ? "," : "") + std::string(R"({"title": "Task )") + std::to_string(n) + R"(", "numNeed": )" + std::to_string(n + 2) +
                R"(, "numMoney": )" + std::to_string(21 + n) + "}";
  Write(data / "missions.json", missions + "]}");
  // A wheel is accepted with exactly eight segments, so eight are written, with amounts from 31 to
  // 38. The milestone travels in the same file but ends up in a list of its own.
  std::string wheel = R"({"segments": [)";
  for (int i = 0; i < 8; ++i) wheel += (i ? "," : "") + std::string(R"({"type": "GOLD", "amount": )") + std::to_string(31 + i) + "}";
  Write(data / "wheel.json", wheel + R"(], "milestones": [{"type": "PET", "id": 1, "spins": 7}]})");
  Write(data / "reward_track.json", R"({"track": [{"type": "PET", "id": 2, "wins": 4, "coinReplace": 44}]})");
  // Nine skins: two pages of their tab.
  std::string skins;
  for (int i = 0; i < 9; ++i) skins += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(i) + R"(, "unlock": ["COIN"], "coins": 10})";
  // The single hat costs 77, a price no other entry here has, so finding it proves that the hats
  // came from this list.
  Write(data / "shop.json", R"({"hats": [{"id": 0, "unlock": ["COIN"], "coins": 77}], "skins": [)" + skins +
                                R"(], "pets": [{"id": 0, "unlock": ["VIDEO"], "videos": 2}], "skills": [{"id": 0, "unlock": ["COIN"]}]})");
  // The deck holds one entry for each capsule, and each entry is an index into the prizes. With
  // two prizes, i % 2 gives 0 and 1 in turn, so every index is valid.
  std::string deck;
  for (int i = 0; i < UiGachapon::kCapsules; ++i) deck += (i ? "," : "") + std::to_string(i % 2);
  Write(data / "gachapon.json", R"({"prizes": [{"type": "PET", "id": 1}, {"type": "HAT", "id": 2}], "deck": [)" + deck + "]}");
  Write(data / "notifications.json",
        R"({"Spin": {"titles": ["Spin now"], "contents": ["The wheel"]}, "Open_App": {"titles": ["Come back"], "contents": ["The road"]}})");
  return root;
}

// Adds nothing to GameFixture; it keeps these tests in a suite of their own.
class MainSceneTablesTest : public GameFixture {};

TEST_F(MainSceneTablesTest, EachTableReachesWhatShowsIt) {
  // Must be provided before Boot, because the tables are read while the main scene starts;
  // provided later, the built-in ones would already be in place.
  world->Provide<GameAssets>(std::make_shared<GameAssets>(GameAssets{WriteTables(DataDir() / "assets")}));
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  UiController* ui = gm()->GetUiController();

  // The screens are held under a general type, so each is cast to its own and checked for null
  // before its fields are read.
  auto* daily = dynamic_cast<UIDailyReward*>(ui->UIDailyReward.Get());
  ASSERT_NE(daily, nullptr);
  for (int d = 0; d < 7; ++d) EXPECT_EQ(daily->listDailyRewardItems[static_cast<size_t>(d)]->coinValue, 11 + d) << "day " << d + 1;

  auto* missions = dynamic_cast<UIMission*>(ui->UIMission.Get());
  ASSERT_NE(missions, nullptr);
  for (int n = 0; n < 5; ++n) {
    const ItemMission* item = missions->itemMisson[static_cast<size_t>(n)].Get();
    EXPECT_EQ(item->numNeed, n + 2) << "mission " << n;
    EXPECT_EQ(item->numMoney, 21 + n) << "mission " << n;
  }

  // The wheel's table is handed to the player data, so it is checked there and the wheel screen
  // need not be opened. The reward track further down is kept the same way.
  const DataLuckyWheel& wheel = data()->DataLuckyWheel;
  ASSERT_EQ(wheel.ListDataRewrds.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(wheel.ListDataRewrds[static_cast<size_t>(i)].Amount, 31 + i) << "segment " << i;
  ASSERT_EQ(wheel.ListDataReceiveFrees.size(), 1u);
  EXPECT_EQ(wheel.ListDataReceiveFrees[0].NumberWin, 7);

  const auto& track = data()->DataRewardEndGame.Datas;
  ASSERT_EQ(track.size(), 1u);
  EXPECT_EQ(track[0].Type, TypeEquipment::PET);
  EXPECT_EQ(track[0].NumberCoinReplace, 44);

  auto* shop = dynamic_cast<ShopCharacter*>(ui->ShopCharater.Get());
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->dataShopSkin.listDataShopHats.size(), 1u);
  EXPECT_EQ(shop->dataShopSkin.listDataShopHats[0].numberCoinUnlock, 77);
  EXPECT_EQ(shop->dataShopSkin.listDataShopSkins.size(), 9u);
  // The pages are laid out from the catalogue, so it must be there before them.
  EXPECT_EQ(shop->tabs[static_cast<size_t>(TypeEquipment::SKIN)].listPageItems.size(), 2u);
  // One hat fills a single page, against two for the nine skins, so the page count follows each
  // tab's own list.
  EXPECT_EQ(shop->tabs[static_cast<size_t>(TypeEquipment::HAT)].listPageItems.size(), 1u);

  // The gachapon sits below the shop's object, so it is looked up among the shop's children.
  auto* gacha = shop->gameObject()->GetComponentInChildren<UiGachapon>(true);
  ASSERT_NE(gacha, nullptr);
  EXPECT_EQ(gacha->dataGachapon.listGachaponRewards.size(), 2u);
  EXPECT_EQ(gacha->dataGachapon.listIndex.size(), static_cast<size_t>(UiGachapon::kCapsules));
  EXPECT_EQ(gacha->listIcon.size(), 2u);  // one per prize, drawn from the table it was handed

  // The entry is found by its kind, which must match the Spin key in the file; the text then shows
  // that the file's titles replaced any others.
  const DataNoti* spin = NotificationManager::Instance(*world)->data.Find(TypeNoti::Spin);
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->ListTitles, std::vector<std::string>{"Spin now"});
}

TEST_F(MainSceneTablesTest, WithoutTheGameAssetsTheBuiltInTablesStay) {
  // Load is called straight on the world without Boot, so what it returns can be compared before
  // any screen receives it.
  const MainSceneTables t = MainSceneTables::Load(*world);
  EXPECT_EQ(t.dailyCoins, DailyRewardTable::kBuiltIn);
  const MissionTable::Rows builtIn = MissionTable::BuiltIn();
  // The built-in rows set the length of the loop, and each is compared by title and payment at the
  // same index.
  for (size_t n = 0; n < builtIn.size(); ++n) {
    EXPECT_EQ(t.missions[n].title, builtIn[n].title);
    EXPECT_EQ(t.missions[n].numMoney, builtIn[n].numMoney);
  }
  EXPECT_EQ(t.rewardTrack.size(), RewardTrackTable::BuiltIn().size());
  // Equal sizes would also hold for two empty tables, so this makes sure that there is a track at
  // all.
  EXPECT_FALSE(t.rewardTrack.empty());
  // No prizes: the wheel and the gachapon then offer nothing rather than a made-up table.
  EXPECT_TRUE(t.wheelPrizes.empty());
  EXPECT_TRUE(t.gachapon.listGachaponRewards.empty());
}

}  // namespace
}  // namespace hdtest
