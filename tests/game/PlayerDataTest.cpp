/*
 * Checks the player's saved state at both ends: through the data component's getters and setters,
 * and as raw keys in an in-memory settings store. Writing a key directly and then reading through
 * the component shows how stored values are interpreted; the reverse pins key names and formats.
 * The wallet sits on top of the same component, so its balances end up in the same store. The
 * daily reward test also replaces the static game clock, which has to be put back afterwards.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/MemorySettingsStore.h"
#include "game/data/DailyRewardData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/kit/DateTime.h"
#include "game/kit/Helper.h"
#include "support/EngineFixture.h"

namespace hdtest {
namespace {

class PlayerDataTest : public EngineFixture {
 protected:
  // The store is provided before the component is added, so it is there however early the
  // component looks for it.
  void SetUp() override {
    EngineFixture::SetUp();
    store = std::make_shared<engine::MemorySettingsStore>();
    world->Provide<engine::SettingsStore>(store);
    data = world->CreateGameObject("Data")->AddComponent<PlayerDataManager>();
  }
  void TearDown() override {
    DateTime::SetClock({});
    EngineFixture::TearDown();
  }
  std::shared_ptr<engine::MemorySettingsStore> store;
  PlayerDataManager* data = nullptr;
};

TEST_F(PlayerDataTest, FreshStoreReadsTheDefaults) {
  EXPECT_EQ(data->GetGold(), 0);
  EXPECT_EQ(data->GetKey(), 0);
  EXPECT_EQ(data->GetCountNow(), 1);
  EXPECT_EQ(data->GetPowerNow(), 0);
  EXPECT_EQ(data->GetMaxLevelReached(), 1);
  // -1 means nothing is equipped; 0 cannot serve, as it is a real id.
  for (auto t : {TypeEquipment::HAT, TypeEquipment::SKIN, TypeEquipment::PET, TypeEquipment::SKILL}) EXPECT_EQ(data->GetIdEquipSkin(t), -1);
  EXPECT_EQ(*data->GetDataLevel(), DataLevel{});
  EXPECT_TRUE(data->GetFreeSpin());
  EXPECT_EQ(data->GetNumberWatchDailyVideo(), data->DataLuckyWheel.NumberSpinDaily);
  EXPECT_TRUE(data->GetSoundSetting() && data->GetMusicSetting() && data->GetVibrationSetting());
  store->SetInt("FreeSpin", 0);
  EXPECT_FALSE(data->GetFreeSpin());
  store->SetInt("SoundSetting", 2);
  EXPECT_FALSE(data->GetSoundSetting()) << "read as equal to 1";
}

TEST_F(PlayerDataTest, LevelRecordJsonIsExact) {
  // Compares the whole text, so a renamed, reordered or dropped field fails here even if reading
  // back would still work.
  EXPECT_EQ(DataLevel{}.ToJson(),
            "{\"level\":1,\"levelType\":1,\"levelCountToBonus\":-1,\"bonusStepInterstitialIndex\":-1,\"bonusLevelIndex\":0,"
            "\"displayLevel\":1,\"isKeyCollected\":false}");
  DataLevel r;
  r.level = 13;
  r.levelType = LevelType::NormalLevel;
  r.isKeyCollected = true;
  auto back = DataLevel::FromJson(r.ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, r);
  // A field absent from the text keeps its default: only displayLevel is given, so level stays 1.
  auto partial = DataLevel::FromJson("{\"displayLevel\":9}");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->displayLevel, 9);
  EXPECT_EQ(partial->level, 1);
  // Refused in turn: no text, an array, a number for a bool, a fraction, a value too large for 32
  // bits, and a cut-off object. One bad field fails the whole record.
  for (const char* bad : {"", "[]", "{\"isKeyCollected\":1}", "{\"level\":1.5}", "{\"level\":99999999999}", "{\"level\":"})
    EXPECT_FALSE(DataLevel::FromJson(bad)) << bad;
}

TEST_F(PlayerDataTest, SetDataLevelKeepsTheMaximum) {
  store->SetInt("DataMaxLevelReached", 12);
  // A replayed level 7 is below the stored maximum of 12 and leaves it alone; level 13 raises it.
  // The record itself follows the level in both cases.
  DataLevel r;
  r.level = 7;
  data->SetDataLevel(r);
  EXPECT_EQ(store->GetInt("DataMaxLevelReached"), 12);
  r.level = 13;
  data->SetDataLevel(r);
  EXPECT_EQ(store->GetInt("DataMaxLevelReached"), 13);
  EXPECT_EQ(data->GetDataLevel()->level, 13);
  EXPECT_EQ(store->GetString("DataLevel"), r.ToJson());
}

TEST_F(PlayerDataTest, UnlockWritesOwnershipAndEquips) {
  // One unlock writes two keys: ownership, named by type and id, and the equipped id, named by
  // type only.
  data->SetUnlockSkin(TypeEquipment::HAT, 3);
  EXPECT_EQ(store->GetInt("DataTypeSkinHAT3"), 1);
  EXPECT_EQ(store->GetInt("DataEquipSkinHAT"), 3);
  EXPECT_TRUE(data->GetUnlockSkin(TypeEquipment::HAT, 3));
  EXPECT_FALSE(data->GetUnlockSkin(TypeEquipment::HAT, 12));
  data->SetNumberWatchVideoSkin(TypeEquipment::PET, 12, 2);
  EXPECT_EQ(store->GetInt("DataNumberWatchVideoPET12"), 2);
}

TEST_F(PlayerDataTest, DailyRewardCycleWrapsAndLocksUntilMidnight) {
  // 2024-03-10 23:59:00 UTC.
  DateTime::SetClock([] { return std::chrono::system_clock::time_point(std::chrono::seconds(1710115140)); });
  DailyRewardData fresh = data->GetDailyRewardData();
  EXPECT_EQ(fresh.DayIndex, 1);
  EXPECT_EQ(fresh.NextDay, 0);
  EXPECT_FALSE(store->GetString("DATA_DAILY_REWARD").empty()) << "a fresh record is saved at once";
  EXPECT_FALSE(data->IsReceivedDailyReward());
  // Claimed at 23:59:00, the next claim opens 60 seconds later, at 1710115200, and not 24 hours
  // later. The day index moves on at the claim itself.
  data->SetReceiveDailyReward();
  EXPECT_TRUE(data->IsReceivedDailyReward());
  EXPECT_EQ(data->GetDailyRewardData().NextDay, 1710115200);
  EXPECT_EQ(data->GetDailyRewardData().DayIndex, 2);
  // The clock stands exactly on NextDay, so the lock must already be off when the two are equal.
  DateTime::SetClock([] { return std::chrono::system_clock::time_point(std::chrono::seconds(1710115200)); });
  EXPECT_FALSE(data->IsReceivedDailyReward()) << "the next claim is open at 00:00 UTC";

  // The cycle has seven days: claiming day 7 leads back to 1, while day 3 simply goes on to 4.
  for (auto [from, to] : {std::pair{7, 1}, std::pair{3, 4}}) {
    DailyRewardData d;
    d.DayIndex = from;
    data->SaveDailyRewardData(d);
    data->SetReceiveDailyReward();
    EXPECT_EQ(data->GetDailyRewardData().DayIndex, to);
  }
  DailyRewardData d;
  d.NextDay = 86400;
  EXPECT_EQ(DailyRewardData::FromJson(d.ToJson())->NextDay, 86400);
}

TEST_F(PlayerDataTest, SkinBagDealsEachSkinOncePerFilling) {
  std::set<int> seen;
  // Fourteen draws giving fourteen different ids prove there was no repeat, whatever the order.
  // The bag is then empty, and the next draw refills it and takes one, leaving 13.
  for (int k = 0; k < 14; ++k) seen.insert(data->GetIdSkinOtherPlayer());
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  EXPECT_TRUE(data->ListIdSkin().empty());
  data->GetIdSkinOtherPlayer();
  EXPECT_EQ(data->ListIdSkin().size(), 13u);
  data->ClearListIdSkin();
  EXPECT_TRUE(data->ListIdSkin().empty());
}

TEST_F(PlayerDataTest, WalletStoresAndNotifies) {
  // Building the wallet on a fresh store grants skill 0 and equips it.
  Profile profile(*data);
  EXPECT_TRUE(data->GetUnlockSkin(TypeEquipment::SKILL, 0));
  EXPECT_EQ(data->GetIdEquipSkin(TypeEquipment::SKILL), 0);
  profile.AddGold(5, "no subscriber");
  EXPECT_EQ(profile.GetGold(), 5);
  std::vector<TypeItem> seen;
  auto id = data->actionUITop.Subscribe([&](TypeItem t) { seen.push_back(t); });
  // Written behind the wallet's back: the spend must start from the stored 1000 and leave 750, so
  // the wallet may not work from a balance it remembered.
  store->SetInt("GOLD", 1000);
  profile.AddGold(-250, "spend");
  EXPECT_EQ(store->GetInt("GOLD"), 750);
  profile.AddKey(3, "");
  profile.AddKey(1, "");
  profile.AddKey(0, "");  // no change, no notice
  EXPECT_EQ(profile.GetKey(), 4);
  // Every change of the keys, in or out, notifies the counters.
  EXPECT_EQ(seen, (std::vector<TypeItem>{TypeItem::Coin, TypeItem::Key, TypeItem::Key}));
  profile.AddKey(-4, "");
  EXPECT_EQ(seen.back(), TypeItem::Key);
  data->actionUITop.Unsubscribe(id);
  profile.AddGold(1, "");
  // Coin and three Key notices came before the unsubscribe; the gold added after it brings no
  // fifth.
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(PlayerDataTest, WalletKeepsAnEquippedSkill) {
  store->SetInt("DataTypeSkinSKILL0", 1);
  // Skill 2 is already equipped, so building the wallet must not put the starting skill 0 in its
  // place.
  store->SetInt("DataEquipSkinSKILL", 2);
  Profile profile(*data);
  EXPECT_EQ(data->GetIdEquipSkin(TypeEquipment::SKILL), 2);
}

// A save whose values cannot stand as they are: read as the sound value, and said once.
TEST_F(PlayerDataTest, DamagedValuesAreMendedAndSaid) {
  // Each case damages a fresh store, reads it through the component, and names a piece of text the
  // save notice must contain.
  const struct {
    const char* what;
    void (*damage)(engine::SettingsStore&);
    void (*check)(PlayerDataManager&);
    const char* said;
  } cases[] = {
      {"the level record kept as a number",
       [](engine::SettingsStore& s) {
         s.SetInt(Helper::DataLevel, 12);
         s.SetInt(Helper::DataMaxLevelReached, 12);
       },
       [](PlayerDataManager& d) {
         EXPECT_EQ(d.GetDataLevel()->level, 12);
         EXPECT_EQ(d.GetDataLevel()->displayLevel, 12);
       },
       "from level 12"},
      {"the level record unreadable",
       [](engine::SettingsStore& s) {
         // With the record's text cut off, the level comes from the stored maximum, 9.
         s.SetString(Helper::DataLevel, "{\"level\":");
         s.SetInt(Helper::DataMaxLevelReached, 9);
       },
       [](PlayerDataManager& d) { EXPECT_EQ(d.GetDataLevel()->level, 9); }, "from level 9"},
      {"negative coins", [](engine::SettingsStore& s) { s.SetInt(Helper::GOLD, -2147477650); },
       [](PlayerDataManager& d) {
         // Read twice on purpose: the second read must not add another notice to the single one
         // expected below.
         EXPECT_EQ(d.GetGold(), 0);
         EXPECT_EQ(d.GetGold(), 0);
       },
       "coins were -2147477650"},
      {"negative keys", [](engine::SettingsStore& s) { s.SetInt(Helper::KEY, -3); }, [](PlayerDataManager& d) { EXPECT_EQ(d.GetKey(), 0); },
       "keys were -3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine and store for each case, so the notice count starts from zero and no damage
    // carries over.
    world = std::make_unique<engine::Engine>(1);
    store = std::make_shared<engine::MemorySettingsStore>();
    world->Provide<engine::SettingsStore>(store);
    data = world->CreateGameObject("Data")->AddComponent<PlayerDataManager>();
    c.damage(*store);
    c.check(*data);
    ASSERT_EQ(store->saveNotices().size(), 1u) << "said once";
    EXPECT_NE(store->saveNotices()[0].find(c.said), std::string::npos) << store->saveNotices()[0];
  }
  // A spend from a balance read as 0 starts from 0.
  Profile(*data).AddGold(50, "");
  EXPECT_EQ(data->GetGold(), 50);
}

}  // namespace
}  // namespace hdtest
