// Ad revenue reporting over a fixed clock: each impression at once, and the per-format sum
// when it reaches the minimum or a new day began since the last send.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/services/LocalAnalytics.h"
#include "game/GameFixture.h"
#include "game/kit/DateTime.h"
#include "game/services/AnalyticsRevenueAds.h"

namespace hdtest {
namespace {

// Runs each test at noon on 15 June 2026, so "today" and "yesterday" in the cases are fixed dates.
class AdRevenueTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Set before Boot, so whatever the boot reads or stores already uses the fixed time.
    DateTime::SetClock([] { return DateTime::FromParts(2026, 6, 15, 12, 0, 0, DateTime::Kind::Local)->ToInstant(); });
    Boot();
  }
  void TearDown() override {
    // The clock is static and would otherwise carry over into later tests.
    DateTime::SetClock({});
    GameFixture::TearDown();
  }
  // Builds stored times with DateTime's own ToString, the form the send is checked against below.
  static std::string At(int day, int hour, int minute) {
    return DateTime::FromParts(2026, 6, day, hour, minute, 0, DateTime::Kind::Local)->ToString();
  }
  // The revenue records queued since the last call.
  std::vector<nlohmann::json> Sent() {
    std::vector<nlohmann::json> out;
    // Peek leaves the queue as it is, so seen_ remembers how far earlier calls read. Records with
    // other names are passed over but still counted.
    auto all = world->Service<engine::LocalAnalytics>()->Peek(100000);
    for (size_t i = seen_; i < all.size(); ++i) {
      auto j = nlohmann::json::parse(all[i]);
      if (j["name"].get<std::string>().rfind("ad_impression", 0) == 0) out.push_back(j);
    }
    seen_ = all.size();
    return out;
  }
  size_t seen_ = 0;
};

TEST_F(AdRevenueTest, TheSumGoesAtTheMinimumOrOnANewDayAndBadAmountsCountAsNothing) {
  // An empty optional for sum or time means the key is deleted, which differs from a stored empty
  // string. For example, 0.999 + 0.002 = 1.001 reaches the minimum and is sent, leaving 0. The
  // time of 23:59 on the 14th is barely twelve hours old, yet 0.101 goes out: the date counts, not
  // a full day.
  struct Case {
    const char* name;
    std::optional<float> sum;
    std::optional<std::string> time;
    double revenue;
    bool realtime;
    std::optional<double> batch;
    float sumAfter;
  } cases[] = {
      {"first impression", std::nullopt, std::nullopt, 0.002, true, std::nullopt, 0.002f},
      {"reaches the minimum", 0.999f, At(15, 9, 0), 0.002, true, 1.001, 0.0f},
      {"a new day began", 0.1f, At(14, 23, 59), 0.001, true, 0.101, 0.0f},
      {"unreadable time", 0.1f, std::string("garbage"), 0.001, true, 0.101, 0.0f},
      {"stored empty", 0.1f, std::string(""), 0.001, true, std::nullopt, 0.101f},
      {"time from the future", 0.1f, At(16, 8, 0), 0.001, true, std::nullopt, 0.101f},
      {"NaN", 0.5f, At(15, 9, 0), std::nan(""), false, std::nullopt, 0.5f},
      {"negative", 0.5f, At(15, 9, 0), -1.0, false, std::nullopt, 0.5f},
  };
  // Moves seen_ past whatever the boot queued, so the first case sees its own records.
  Sent();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.sum)
      store->SetFloat("revenueAdinterstitial", *c.sum);
    else
      store->DeleteKey("revenueAdinterstitial");
    if (c.time)
      store->SetString("time_login_check_revinterstitial", *c.time);
    else
      store->DeleteKey("time_login_check_revinterstitial");
    ImpressionData d{"US", "LocalNet", "0123456789abcdef", "", c.revenue, "interstitial"};
    AnalyticsRevenueAds::SendEvent(*world, d, AdFormat::interstitial);
    auto sent = Sent();
    // Counts the records expected so far: the impression first, then the sum. The size check at
    // the end then catches an extra one.
    size_t i = 0;
    if (c.realtime) {
      ASSERT_GT(sent.size(), i);
      EXPECT_EQ(sent[i]["name"], "ad_impression_tolvar");
      EXPECT_DOUBLE_EQ(sent[i]["params"]["value"].get<double>(), c.revenue);
      EXPECT_EQ(sent[i]["params"]["currency"], "USD");
      EXPECT_EQ(sent[i]["params"]["ad_unit_name"], "0123456789abcdef");
      ++i;
    }
    if (c.batch) {
      ASSERT_GT(sent.size(), i);
      EXPECT_EQ(sent[i]["name"], "ad_impression_threshold");
      // The sum passes through a stored float, hence a tolerance here and exact equality for the
      // single impression.
      EXPECT_NEAR(sent[i]["params"]["value"].get<double>(), *c.batch, 1e-6);
      // A send also stamps the current time, which starts the next day's comparison from here.
      EXPECT_EQ(store->GetString("time_login_check_revinterstitial"), DateTime::Now().ToString());
      ++i;
    }
    EXPECT_EQ(sent.size(), i);
    EXPECT_NEAR(store->GetFloat("revenueAdinterstitial"), c.sumAfter, 1e-6);
  }
  EXPECT_TRUE(log.Contains("is not a usable amount"));
}

TEST_F(AdRevenueTest, EachFormatKeepsItsOwnSumAndTime) {
  // Times from the same morning keep the new-day rule out, so the sums stay in the store to be
  // compared.
  for (AdFormat f : {AdFormat::interstitial, AdFormat::video_rewarded, AdFormat::banner})
    store->SetString(std::string("time_login_check_rev") + AnalyticsRevenueAds::FormatName(f), At(15, 9, 0));
  AnalyticsRevenueAds::SendEvent(*world, {"US", "n", "u", "", 0.25, "banner"}, AdFormat::banner);
  // Placed between the two banner events so that a shared sum would show. The key follows the
  // AdFormat argument: the record's text says video_reward, the key ends in video_rewarded.
  AnalyticsRevenueAds::SendEvent(*world, {"US", "n", "u", "p", 0.5, "video_reward"}, AdFormat::video_rewarded);
  AnalyticsRevenueAds::SendEvent(*world, {"US", "n", "u", "", 0.25, "banner"}, AdFormat::banner);
  EXPECT_FLOAT_EQ(store->GetFloat("revenueAdbanner"), 0.5f);
  EXPECT_FLOAT_EQ(store->GetFloat("revenueAdvideo_rewarded"), 0.5f);
  EXPECT_FALSE(store->HasKey("revenueAdinterstitial"));
}

}  // namespace
}  // namespace hdtest
