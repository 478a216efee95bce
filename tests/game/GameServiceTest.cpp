// The game's outside services through the booted game: analytics starts only once the
// dependency check answers, events carry the names and parameters the collectors expect, the
// once-per-install events go once, and the remote configuration is read without the locale.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalRemoteConfig.h"
#include "game/GameFixture.h"
#include "game/kit/DateTime.h"
#include "game/services/Analytics.h"
#include "game/services/GameService.h"
#include "game/services/TolvarRemoteConfig.h"

namespace hdtest {
namespace {

// The helpers read the queue of the local analytics service, whose records are JSON texts. Peek
// leaves the records in place, so repeated calls see the same queue grow, and a test can compare
// its state before and after an event.
class GameServiceTest : public GameFixture {
 protected:
  void TearDown() override {
    // The clock belongs to DateTime and not to the world, so a date fixed by one test would carry
    // over into the next unless it is removed here.
    DateTime::SetClock({});
    GameFixture::TearDown();
  }
  engine::LocalAnalytics* analytics() { return world->Service<engine::LocalAnalytics>(); }
  // The queued records' names (events and user properties), oldest first.
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const std::string& j : analytics()->Peek(10000)) out.push_back(nlohmann::json::parse(j)["name"].get<std::string>());
    return out;
  }
  // Needs at least one queued record, since back() on an empty list is undefined.
  nlohmann::json Last() { return nlohmann::json::parse(analytics()->Peek(10000).back()); }
};

TEST_F(GameServiceTest, AnalyticsStartsWhenTheCheckAnswersAndSetsTheUserProperties) {
  // 31 December of a leap year is day 366.
  DateTime::SetClock([] { return DateTime::FromParts(2028, 12, 31, 12, 0, 0, DateTime::Kind::Local)->ToInstant(); });
  Boot();
  GameService* gs = GameService::Active();
  ASSERT_NE(gs, nullptr);
  // Boot has returned, but the dependency check has not answered yet; an event logged in this gap
  // is lost for good.
  EXPECT_FALSE(Analytics::ServicesInitialized());
  Analytics::LogEventByName("too_early");
  Step(3);
  ASSERT_TRUE(Analytics::ServicesInitialized());
  EXPECT_EQ(gs->servicesReady, VerifyServices::Done);
  auto names = Names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "too_early"), 0) << "dropped, not held";
  std::map<std::string, std::string> props;
  for (const std::string& j : analytics()->Peek(100)) {
    auto r = nlohmann::json::parse(j);
    // Events and user properties share one queue, so the kind separates them.
    if (r["kind"] == "user_property") props[r["name"]] = r["value"];
  }
  // The whole map is compared, so an unexpected extra property fails too. The values are texts,
  // even where they look like numbers.
  EXPECT_EQ(props, (std::map<std::string, std::string>{{"last_login", "366"}, {"app_version", "20004"}, {"current_level", "1"}}));
  Step(3);
  EXPECT_TRUE(gs->IsLoadRemoteConfigSucces) << "settled although no configuration source is set";

  struct Case {
    int level;
    const char* win;
  } cases[] = {{7, "level_win_007"}, {100, "level_win_100"}, {1234, "level_win_1234"}, {0, "level_win_000"}, {-7, "level_win_000"}};
  // Level numbers are padded to three digits, so 7 gives 007. Longer ones stay whole, as 1234
  // does, and a negative level is written as 000.
  for (const Case& c : cases) {
    Analytics::LogEndGameWin(c.level);
    EXPECT_EQ(Names().back(), c.win);
  }
  Analytics::LogEndGameLose(100);
  EXPECT_EQ(Names().back(), "level_lose_100");
  Analytics::LogEventWatchVideo("video_mission");
  EXPECT_EQ(Last()["params"], nlohmann::json::parse(R"({"watch_video":"video_mission"})"));
  Analytics::LogCollectCoinLevel1(40);
  // The parameter must be a JSON number; the text "40" would not compare equal.
  EXPECT_EQ(Last()["params"]["coin"], 40);
  Analytics::LogTimeLoseLevel1(12);
  EXPECT_EQ(Last()["name"], "time_lose_level_1");
  EXPECT_EQ(Last()["params"]["time"], 12);
}

TEST_F(GameServiceTest, OncePerInstallEventsGoOnceAndTheSecondsOnlyAfterTheSharedFirst) {
  Boot();
  Step(3);
  ASSERT_TRUE(Analytics::ServicesInitialized());
  // Starting up queues records of its own, so their number is noted here and that many are cut
  // from the front before the comparison.
  const size_t before = Names().size();
  // The first round sends four events and sets the flags. The second sends none: even the calls
  // with level 4, which came too early before, now find their flags set.
  for (int round = 0; round < 2; ++round) {
    Analytics::LogLevelCollectKeyTheSecond(4);  // before any first: nothing
    Analytics::LogLevelCollectRainBowTheSecond(4);
    Analytics::LogFirstLogJoystick();
    Analytics::LogLevelCollectRainBowTheFirst(3);  // shares the key's first flag
    Analytics::LogLevelCollectKeyTheFirst(3);      // so this one is not sent
    Analytics::LogLevelCollectKeyTheSecond(5);
    Analytics::LogLevelCollectRainBowTheSecond(5);
  }
  auto names = Names();
  names.erase(names.begin(), names.begin() + static_cast<long>(before));
  EXPECT_EQ(names, (std::vector<std::string>{"first_use_joystik", "collect_rain_bow_first_lvl_3", "collect_key_second_lvl_5",
                                             "collect_rain_bow_second_lvl_5"}));
  EXPECT_EQ(store->GetInt("first_use_joystik"), 1);
  // This flag was set by the rainbow event, although no first-key event was ever sent.
  EXPECT_EQ(store->GetInt("collect_key_the_first"), 1);
  EXPECT_EQ(store->GetInt("collect_key_the_second"), 1);
  EXPECT_EQ(store->GetInt("collect_rain_bow_the_second"), 1);
}

TEST_F(GameServiceTest, AFailedCheckLeavesAnalyticsOffAndTheConfigurationSettled) {
  // A queue that cannot be opened: its folder does not exist.
  world->Provide<engine::LocalAnalytics>(
      std::make_shared<engine::LocalAnalytics>("/nonexistent-hd/analytics.db", engine::AnalyticsConfig{}, nullptr));
  store = std::make_shared<engine::MemorySettingsStore>();
  // Boot comes after the broken queue has been provided, so the dependency check runs into it.
  Boot(store);
  Analytics::LogFirstLogJoystick();
  Step(5);
  GameService* gs = GameService::Active();
  EXPECT_EQ(gs->servicesReady, VerifyServices::Error);
  EXPECT_FALSE(Analytics::ServicesInitialized());
  // The flag says that waiting for the configuration is over, not that values arrived; isInit
  // stays false beside it.
  EXPECT_TRUE(gs->IsLoadRemoteConfigSucces);
  EXPECT_FALSE(TolvarRemoteConfig::isInit);
  // The earlier call came before the check answered, this one after it failed. Neither may use up
  // the install's single chance to send the event.
  Analytics::LogFirstLogJoystick();
  EXPECT_EQ(store->GetInt("first_use_joystik"), 0) << "flags are not set while analytics is off";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Analytics cannot start"));
}

TEST_F(GameServiceTest, RemoteValuesFromAFileAreReadWithoutTheLocale) {
  const auto file = DataDir() / "remote.json";
  // The temporary stream closes at the end of this statement, so the file is complete before Boot
  // reads it.
  std::ofstream(file) << R"({"config_show_rate_game": " 12 ", "min_value_revenue": "1.5", "comma": "1,5", "flag": "off", "two": "2",
                            "real": "12.0", "exp": "1e3", "nan": "NaN", "n": 7, "b": true, "obj": {"x": 1}})";
  const auto services = DataDir() / "services.json";
  std::ofstream(services) << nlohmann::json{{"remoteConfig", {{"file", file.string()}}}}.dump();
  GameBootOptions o;
  o.servicesFile = services;
  Boot(nullptr, o);
  // The file already holds 12 for this key, but the caller's default is returned until the
  // start-up steps have run.
  EXPECT_EQ(TolvarRemoteConfig::GetIntConfig("config_show_rate_game", 1000), 1000) << "nothing before the defaults are confirmed";
  Step(4);
  ASSERT_TRUE(TolvarRemoteConfig::InitSuccess);
  EXPECT_TRUE(GameService::Active()->IsLoadRemoteConfigSucces);
  // The blanks around " 12 " are ignored.
  EXPECT_EQ(TolvarRemoteConfig::GetIntConfig("config_show_rate_game", 1000), 12);
  EXPECT_FLOAT_EQ(TolvarRemoteConfig::GetFloatConfig("min_value_revenue", 1.0f), 1.5f);
  // A comma is not a decimal point in whatever locale, so "1,5" must not be read as 1.5.
  EXPECT_FLOAT_EQ(TolvarRemoteConfig::GetFloatConfig("comma", 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(TolvarRemoteConfig::GetFloatConfig("nan", 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(TolvarRemoteConfig::GetFloatConfig("exp", 1.0f), 1000.0f);
  // Integers are read strictly: "12.0" and "1e3" give the caller's default of 5, although the
  // float reader accepts "1e3" as 1000.
  EXPECT_EQ(TolvarRemoteConfig::GetIntConfig("real", 5), 5);
  EXPECT_EQ(TolvarRemoteConfig::GetIntConfig("exp", 5), 5);
  // Plain JSON numbers and booleans are readable as well as quoted texts.
  EXPECT_EQ(TolvarRemoteConfig::GetIntConfig("n", 5), 7);
  EXPECT_FALSE(TolvarRemoteConfig::GetBoolConfig("flag", true));
  EXPECT_TRUE(TolvarRemoteConfig::GetBoolConfig("two", true)) << "\"2\" is no flag: the default";
  EXPECT_TRUE(TolvarRemoteConfig::GetBoolConfig("b", false));
  EXPECT_EQ(TolvarRemoteConfig::GetStringConfig("obj", "none"), "none") << "an object is not a value";
  EXPECT_EQ(TolvarRemoteConfig::GetIntConfig("absent", 3), 3);
}

TEST(TolvarRemoteConfigCached, FlagsAreTheIntegerOneAndOthersFallBack) {
  // The cached values are static and shared by the whole process, so the test clears them before
  // and after itself.
  TolvarRemoteConfig::Reset();
  std::map<std::string, std::string> values{{"one", "1"}, {"two", "2"}, {"x", "x"}, {"f", "2.5"}};
  TolvarRemoteConfig::OnLoadConfig(&values);
  TolvarRemoteConfig::OnLoadConfig(nullptr);  // no change
  EXPECT_TRUE(TolvarRemoteConfig::CachedBoolConfig("one", false));
  // Here "2" is a valid integer other than 1 and therefore false, while "x" is no integer and
  // gives the default. GetBoolConfig differs: it answers "2" with the default.
  EXPECT_FALSE(TolvarRemoteConfig::CachedBoolConfig("two", true));
  EXPECT_TRUE(TolvarRemoteConfig::CachedBoolConfig("x", true));
  EXPECT_FALSE(TolvarRemoteConfig::CachedBoolConfig("absent", false));
  EXPECT_FLOAT_EQ(TolvarRemoteConfig::CachedFloatConfig("f", 0), 2.5f);
  // "2.5" is a float but not an integer, so it is not cut to 2.
  EXPECT_EQ(TolvarRemoteConfig::CachedIntConfig("f", 9), 9);
  EXPECT_EQ(TolvarRemoteConfig::CachedStringConfig("x", ""), "x");
  TolvarRemoteConfig::Reset();
}

}  // namespace
}  // namespace hdtest
