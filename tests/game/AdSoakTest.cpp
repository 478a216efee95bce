// Levels played by the bot against a hostile ad network: half the loads fail, a tenth of the
// shows fail, a fifth of the ads are closed early and every reward arrives twice. The wallet
// moves only by the amounts the rules allow (checked against a ledger of every change), each
// level pays at most once, no level is skipped or repeated unasked, nothing stalls.
// HD_SOAK_LEVELS sets how many levels (default 12; the long soak runs 200).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "engine/platform/DataFolder.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "engine/services/LocalAdNetwork.h"
#include "game/GameFixture.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/crowd/ZombieEvent.h"
#include "game/kit/DateTime.h"
#include "game/rewards/DailyRewardTable.h"
#include "game/rewards/MissionTable.h"
#include "game/screens/UIUpgrade.h"
#include "game/screens/UiController.h"
#include "game/screens/UiMainLobby.h"
#include "game/screens/UiWin.h"

namespace hdtest {
namespace {

struct Change {
  int amount;
  std::string source;
  int level;    // lines written when it happened: the level it belongs to
  int winGold;  // the win screen's coins then (0 when not shown)
};

// Checks one change of the wallet against the rule of its source; answers which kind it was
// ("payout" for a level's coins, "daily", "task", or "other").
const char* CheckChange(const Change& c) {
  SCOPED_TRACE(::testing::Message() << c.source << " " << c.amount << " in level " << c.level);
  PlayerDataManager* data = GameManager::Instance() ? GameManager::Instance()->GetPlayerDataManager() : nullptr;
  if (c.source == "DeadZombie") {
    EXPECT_GE(c.amount, ZombieEvent::kGoldMin);
    EXPECT_LE(c.amount, ZombieEvent::kGoldMax);
  } else if (c.source == "end_game") {
    EXPECT_EQ(c.amount, c.winGold);
    return "payout";
  } else if (c.source == "video_reward_end_game") {
    EXPECT_TRUE(c.amount == 2 * c.winGold || c.amount == 3 * c.winGold || c.amount == 5 * c.winGold);
    return "payout";
  } else if (c.source == "MoneyDaily" || c.source == "x2MondyDaily") {  // a day of the daily gift, or twice it
    const int k = c.source == "MoneyDaily" ? 1 : 2;
    bool listed = false;
    for (int day : DailyRewardTable::kBuiltIn) listed |= c.amount == k * day;
    EXPECT_TRUE(listed);
    return "daily";
  } else if (c.source == "daily_mission") {  // a task's coins, once each
    bool listed = false;
    for (const MissionRow& row : MissionTable::BuiltIn()) listed |= c.amount == row.numMoney;
    EXPECT_TRUE(listed);
    return "task";
  } else if (c.source == "lucky_wheel") {  // a segment's coins, or an owned item's
    bool listed = false;
    if (data)
      for (const auto& row : data->DataLuckyWheel.ListDataRewrds) listed |= c.amount == row.Amount || c.amount == row.NumberCoinReplace;
    EXPECT_TRUE(listed);
  } else if (c.source == "reward_track") {  // an owned track item's coins
    bool listed = false;
    if (data)
      for (const auto& row : data->DataRewardEndGame.Datas) listed |= c.amount == row.NumberCoinReplace;
    EXPECT_TRUE(listed);
  } else if (c.source == "video_reward_chest_key") {  // a chest's coins
    EXPECT_GE(c.amount, 0);
  } else if (c.source == "shop_skin_hat" || c.source == "shop_skin" || c.source == "shop_pet" || c.source == "shop_skill") {
    EXPECT_LE(c.amount, 0) << "a purchase only takes";
  } else if (c.source == "gacha_by_gold") {
    EXPECT_EQ(c.amount, -2500);
  } else if (c.source == "gift_box") {
    EXPECT_GE(c.amount, UiMainLobby::kGiftCoinsMin);
    EXPECT_LE(c.amount, UiMainLobby::kGiftCoinsMax);
  } else if (c.source.empty()) {  // an upgrade: a price of the tables
    EXPECT_LT(c.amount, 0);
    bool listed = false;
    for (int lv = 1; lv <= 8; ++lv) listed |= -c.amount == UIUpgrade::ChangeMoneyCount(lv) || -c.amount == UIUpgrade::ChangeMoneyPower(lv);
    EXPECT_TRUE(listed);
  } else {
    ADD_FAILURE() << "a change no rule makes";
  }
  return "other";
}

TEST(AdSoak, TheWalletAndTheLevelsFollowTheRulesWhateverTheAdsDo) {
  const char* env = std::getenv("HD_SOAK_LEVELS");
  const int levels = env ? std::max(1, std::atoi(env)) : 12;
  engine::Log::SetEnabled(false);
  // A clock that stands still: one daily gift in the whole run.
  DateTime::SetClock([] { return DateTime::Instant(std::chrono::seconds(1767268800)); });
  struct RestoreClock {
    ~RestoreClock() { DateTime::SetClock({}); }
  } restore;
  engine::Engine e(99);
  e.screen().width = 540;
  e.screen().height = 960;
  e.Provide<engine::SettingsStore>(std::make_shared<engine::MemorySettingsStore>());
  engine::LocalAdNetworkConfig ads = engine::LocalAdNetworkConfig::Realistic();
  for (auto& [kind, f] : ads.formats) {
    f.fill = 0.5f;
    if (kind != engine::AdFormatKind::Banner) f.showFailure = 0.1f;
  }
  ads.closeEarlyChance = 0.2f;
  ads.duplicateReward = true;
  GameBootOptions options;
  options.ads = true;
  options.adsNetwork = ads;
  ASSERT_TRUE(GameBoot::Start(e, options));

  std::vector<Change> ledger;
  AutoplayBot bot(e);
  bool subscribed = false;
  int64_t frames = 0;
  const int64_t maxFrames = static_cast<int64_t>(levels) * 60 * 60 * 3;  // three minutes a level at most
  while (bot.levelsDone() < levels && frames < maxFrames && !bot.stuck()) {
    if (!subscribed)
      if (GameManager* gm = GameManager::Instance(); gm && gm->GetProfile()) {
        gm->GetProfile()->goldChanged.Subscribe([&, gm](int amount, std::string_view source) {
          UiWin* win = gm->GetUiController() ? gm->GetUiController()->UiWin.Get() : nullptr;
          ledger.push_back({amount, std::string(source), bot.levelsDone(), win && win->IsShow() ? win->Gold() : 0});
        });
        subscribed = true;
      }
    bot.Step();
    e.Tick(1.0f / 60.0f);
    ++frames;
  }
  ASSERT_FALSE(bot.stuck()) << bot.stuckReason();
  ASSERT_EQ(bot.levelsDone(), levels) << "stalled after " << frames << " frames";
  EXPECT_EQ(bot.fallbacks(), 0) << "every screen took the bot's taps";

  // Each change is one the rules make, and a level pays once.
  std::vector<int> payouts(static_cast<size_t>(levels) + 1, 0);
  int daily = 0, tasks = 0;
  for (const Change& c : ledger) {
    const char* kind = CheckChange(c);
    if (!std::strcmp(kind, "payout")) ++payouts[static_cast<size_t>(c.level)];
    if (!std::strcmp(kind, "daily")) ++daily;
    if (!std::strcmp(kind, "task")) ++tasks;
  }
  EXPECT_LE(daily, 1) << "one daily gift a day, and the clock stands still here";
  EXPECT_LE(tasks, 5) << "each task pays once a day";
  // The lines give each level's result: a win moves on by one, a loss retries the same level
  // unless a video paid its skip. The tutorial and the first level both read 1.
  int prevLevel = 0, skips = 0;
  bool prevWin = false;
  for (size_t i = 0; i < bot.lines().size(); ++i) {
    int level = 0;
    char result[8] = {};
    ASSERT_EQ(std::sscanf(bot.lines()[i].c_str(), "level=%d result=%7s", &level, result), 2) << bot.lines()[i];
    const bool win = std::string_view(result) == "win";
    EXPECT_EQ(payouts[i], win ? 1 : 0) << bot.lines()[i];
    if (i > 0) {
      const bool same = level == prevLevel, next = level == prevLevel + 1;
      if (prevWin)
        EXPECT_TRUE(next || (i == 1 && same)) << bot.lines()[i - 1] << " then " << bot.lines()[i];
      else
        EXPECT_TRUE(same || next) << bot.lines()[i - 1] << " then " << bot.lines()[i];
      skips += !prevWin && next ? 1 : 0;
    }
    prevLevel = level;
    prevWin = win;
  }
  // The network really was hostile and really showed ads.
  const engine::LocalAdNetwork* net = e.Service<engine::LocalAdNetwork>();
  ASSERT_NE(net, nullptr);
  int failed = 0;
  for (const auto& r : net->history()) failed += r.displayed ? 0 : 1;
  EXPECT_GT(net->shown(engine::AdFormatKind::Interstitial) + net->shown(engine::AdFormatKind::Rewarded), 0);
  EXPECT_LE(skips, net->shown(engine::AdFormatKind::Rewarded)) << "a level is skipped only by a video";
  std::printf("soak: %d levels, %zu wallet changes, %d interstitials, %d videos, %d failed shows, %d skips, %lld frames\n", levels, ledger.size(),
              net->shown(engine::AdFormatKind::Interstitial), net->shown(engine::AdFormatKind::Rewarded), failed, skips,
              static_cast<long long>(frames));
}

// The game dropped without warning every few levels, mid-level (the engine simply destroyed;
// every write is already on disk), and started again on the same save with the clock moved back
// and forth: the stored coins are always exactly the sum of the changes, every change follows
// its rule, and nothing owned is ever lost. HD_SOAK_RESTART_LEVELS sets the levels (default 6).
TEST(AdSoak, TheSaveSurvivesSuddenEndsAndClockMoves) {
  const char* env = std::getenv("HD_SOAK_RESTART_LEVELS");
  const int levels = env ? std::max(1, std::atoi(env)) : 6;
  engine::Log::SetEnabled(false);
  const auto folder = std::filesystem::temp_directory_path() / ("hd-soak-restart-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  int64_t clock = 1767268800;
  DateTime::SetClock([&clock] { return DateTime::Instant(std::chrono::seconds(clock)); });
  struct Restore {
    std::filesystem::path dir;
    ~Restore() {
      DateTime::SetClock({});
      std::filesystem::remove_all(dir);
    }
  } restore{folder};
  engine::Random moves(31);
  engine::LocalAdNetworkConfig ads = engine::LocalAdNetworkConfig::Realistic();
  ads.duplicateReward = true;
  ads.closeEarlyChance = 0.2f;
  GameBootOptions options;
  options.ads = true;
  options.adsNetwork = ads;

  int done = 0, runs = 0;
  int64_t expected = 0;
  std::set<std::pair<int, int>> owned;
  std::vector<Change> ledger;
  while (done < levels && runs < levels * 3) {
    ++runs;
    auto e = std::make_unique<engine::Engine>(500 + runs);
    e->screen().width = 540;
    e->screen().height = 960;
    e->Provide<engine::SettingsStore>(std::make_shared<engine::SqliteSettingsStore>(engine::DataFolder::SettingsPath(folder)));
    ASSERT_TRUE(GameBoot::Start(*e, options));
    GameManager* gm = GameManager::Instance();
    ASSERT_TRUE(gm && gm->GetProfile());
    EXPECT_EQ(gm->GetProfile()->GetGold(), expected) << "run " << runs << ": the stored coins are the sum of the changes";
    PlayerDataManager* data = gm->GetPlayerDataManager();
    for (const auto& [kind, id] : owned) EXPECT_TRUE(data->GetUnlockSkin(static_cast<TypeEquipment>(kind), id)) << "lost " << kind << ":" << id;
    AutoplayBot bot(*e);
    gm->GetProfile()->goldChanged.Subscribe([&, gm](int amount, std::string_view source) {
      UiWin* win = gm->GetUiController() ? gm->GetUiController()->UiWin.Get() : nullptr;
      ledger.push_back({amount, std::string(source), 0, win && win->IsShow() ? win->Gold() : 0});
      expected += amount;
    });
    // A few levels, then the game ends somewhere in the next one.
    const int here = std::min(levels - done, 1 + moves.Range(0, 3));
    const int cut = moves.Range(0, 60 * 40);
    int64_t frames = 0, after = -1;
    size_t seen = 0;
    while (frames < 60 * 60 * 3 * (here + 1) && !bot.stuck()) {
      bot.Step();
      e->Tick(1.0f / 60.0f);
      ++frames;
      for (; seen < bot.lines().size(); ++seen) clock += moves.Range(-6 * 3600, 30 * 3600);  // the clock moves between levels
      if (bot.levelsDone() >= here && after < 0) after = frames;
      if (after >= 0 && frames - after >= cut) break;
    }
    ASSERT_FALSE(bot.stuck()) << bot.stuckReason();
    ASSERT_GE(bot.levelsDone(), here);
    done += bot.levelsDone();
    for (TypeEquipment kind : {TypeEquipment::HAT, TypeEquipment::SKIN, TypeEquipment::PET})
      for (int id = 0; id < 16; ++id)
        if (data->GetUnlockSkin(kind, id)) owned.insert({static_cast<int>(kind), id});
    for (const Change& c : ledger) CheckChange(c);
    ledger.clear();
    EXPECT_GE(gm->GetProfile()->GetGold(), 0);
    e.reset();  // no goodbye: the game just stops
  }
  EXPECT_GE(done, levels);
  std::printf("restart soak: %d levels over %d runs, %zu items owned at the end\n", done, runs, owned.size());
}

}  // namespace
}  // namespace hdtest
