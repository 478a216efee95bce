// The desktop remote configuration against a real local server: a good answer is kept as
// the last good copy, nothing bad ever replaces it, the 3-hour cache spares the server, and
// asking too often is throttled.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Network.h"
#include "engine/services/LocalRemoteConfig.h"
#include "support/LocalHttpServer.h"
#include "support/WaitFor.h"

namespace hdtest {
namespace {

namespace fs = std::filesystem;
using engine::FetchStatus;
using engine::LocalRemoteConfig;

// Fixture with two servers: one serves the configuration, the other is only the target of a
// redirect. Time is a plain number that the tests move by hand, so hours pass without waiting.
class LocalRemoteConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("hd-remote-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto& s = server.server();
    s.Get("/config", [this](const httplib::Request&, httplib::Response& r) {
      // Runs on a server thread, so it shares a lock with Serve.
      std::lock_guard<std::mutex> lock(mutex);
      r.status = status;
      r.set_content(body, "application/json");
    });
    // The target differs in port only, and its request count shows whether the redirect was
    // followed.
    s.Get("/away", [this](const httplib::Request&, httplib::Response& r) { r.set_redirect(other.Url("/config"), 302); });
    other.server().Get("/config", [](const httplib::Request&, httplib::Response& r) { r.set_content(R"({"k":"other"})", "application/json"); });
  }
  void TearDown() override { fs::remove_all(dir); }
  // Sets both under one lock, so no request gets a new status with an old body.
  void Serve(int code, std::string text) {
    std::lock_guard<std::mutex> lock(mutex);
    status = code;
    body = std::move(text);
  }
  std::unique_ptr<LocalRemoteConfig> Make(const std::string& path = "/config") {
    // The clock reads nowMs at each call, so moving it affects objects already made. The cache
    // path is the same each time, which makes a new object a restart.
    return std::make_unique<LocalRemoteConfig>(server.Url(path), fs::path(), dir / "remote_config.json", http, queue, [this] { return nowMs; });
  }
  // Fetches and waits (at most 5 s) for the answer.
  bool Fetch(LocalRemoteConfig& c, double expiration = 3 * 3600) {
    // Stays empty until the callback runs, which tells "no answer yet" from "answered false".
    std::optional<bool> got;
    c.Fetch(expiration, [&](bool ok) { got = ok; });
    EXPECT_TRUE(WaitFor([&] { return got.has_value(); }, [&] { queue->Drain(); }));
    return got.value_or(false);
  }

  fs::path dir;
  LocalHttpServer server, other;
  std::mutex mutex;
  int status = 200;
  // A string, a number, a boolean and an array, so one document covers the three kinds that are
  // kept and one that is skipped.
  std::string body = R"({"config_show_rate_game": "3", "min_value_revenue": 0.5, "next_reward_end_game_user_lose_it": false, "deep": [1]})";
  int64_t nowMs = 1'800'000'000'000;
  std::shared_ptr<engine::MainThreadQueue> queue = std::make_shared<engine::MainThreadQueue>();
  std::shared_ptr<engine::CurlHttpClient> http = std::make_shared<engine::CurlHttpClient>(queue, std::make_shared<engine::Network>());
  engine::Log::Capture log;
};

TEST_F(LocalRemoteConfigTest, AGoodAnswerIsKeptAndTheCacheSparesTheServerForThreeHours) {
  auto c = Make();
  ASSERT_TRUE(Fetch(*c));
  EXPECT_FALSE(c->Value("config_show_rate_game")) << "nothing is active before Activate";
  EXPECT_TRUE(c->Activate());
  EXPECT_EQ(c->Value("config_show_rate_game"), "3");
  EXPECT_EQ(c->Value("min_value_revenue"), "0.5") << "numbers keep their JSON text";
  EXPECT_EQ(c->Value("next_reward_end_game_user_lose_it"), "false");
  EXPECT_FALSE(c->Value("deep")) << "members of another type are skipped";
  EXPECT_EQ(c->info().fetchTimeMs, nowMs);
  // Two hours after the fetch, inside the three-hour limit.
  nowMs += 2 * 3600 * 1000;
  ASSERT_TRUE(Fetch(*c));
  EXPECT_EQ(server.CountOnceSeen("/config", 1), 1u) << "inside three hours the kept copy answers";
  EXPECT_FALSE(c->Activate()) << "nothing changed";
  // Now four hours after the only real fetch. The answer from the kept copy at two hours must not
  // have renewed its age, or the server would be spared again.
  nowMs += 2 * 3600 * 1000;
  Serve(200, R"({"config_show_rate_game": "4"})");
  ASSERT_TRUE(Fetch(*c));
  EXPECT_EQ(server.CountOnceSeen("/config", 2), 2u);
  EXPECT_TRUE(c->Activate());
  EXPECT_EQ(c->Value("config_show_rate_game"), "4");
  EXPECT_FALSE(c->Value("min_value_revenue")) << "the new document replaces the old whole";
}

TEST_F(LocalRemoteConfigTest, NothingBadReplacesTheLastGoodCopyAcrossARestart) {
  // The temporary is destroyed at once and never activated, so only the file carries the good copy
  // onward.
  ASSERT_TRUE(Fetch(*Make()));
  struct Case {
    int status;
    std::string body;
    // In order: an error status with a valid body, JSON cut short, an array as root, valid JSON
    // padded past 70 KiB, arrays nested 40 deep, and a redirect to the other server.
    const char* path;
  } cases[] = {{500, R"({"config_show_rate_game": "99"})", "/config"},
               {200, "{\"config_show_rate_game\": ", "/config"},
               {200, "[1, 2]", "/config"},
               {200, std::string(70 * 1024, ' ') + "{}", "/config"},
               {200, std::string(40, '[') + std::string(40, ']'), "/config"},
               {200, "", "/away"}};
  for (const Case& k : cases) {
    Serve(k.status, k.body);
    nowMs += 4 * 3600 * 1000;  // out of the cache each time
    auto c = Make(k.path);     // a new run, on the kept copy
    EXPECT_FALSE(Fetch(*c)) << k.status << " " << k.body.substr(0, 40);
    EXPECT_EQ(c->info().lastFetchStatus, FetchStatus::Failure);
    EXPECT_EQ(c->info().lastFetchFailureReason, engine::FetchFailureReason::Error);
    // True although the fetch failed: the kept copy is loaded but not yet active in this new
    // object.
    EXPECT_TRUE(c->Activate());
    EXPECT_EQ(c->Value("config_show_rate_game"), "3") << "the last good copy still serves";
  }
  EXPECT_EQ(other.count("/config"), 0u) << "a redirect to another host is not followed";
  // The server gone altogether: the copy serves as well.
  fs::path cache = dir / "remote_config.json";
  ASSERT_TRUE(fs::exists(cache));
  nowMs += 4 * 3600 * 1000;
  // Relies on nothing listening on port 1, so the request fails without an answer.
  auto offline = std::make_unique<LocalRemoteConfig>("http://127.0.0.1:1/config", fs::path(), cache, http, queue, [this] { return nowMs; });
  EXPECT_FALSE(Fetch(*offline));
  offline->Activate();
  EXPECT_EQ(offline->Value("config_show_rate_game"), "3");
}

TEST_F(LocalRemoteConfigTest, AskingTooOftenIsThrottledAndAnAskInFlightIsPending) {
  auto c = Make();
  // An expiration of 0 bypasses the cache, so each ask reaches the server. The asks fall at
  // minutes 0 to 4, and the sixth, at minute 5, is refused.
  for (int i = 0; i < LocalRemoteConfig::kMaxFetchesPerHour; ++i) {
    ASSERT_TRUE(Fetch(*c, 0));
    nowMs += 60 * 1000;
  }
  EXPECT_FALSE(Fetch(*c, 0));
  EXPECT_EQ(c->info().lastFetchFailureReason, engine::FetchFailureReason::Throttled);
  // The block ends an hour after the first ask, not after the last or the refused one.
  EXPECT_EQ(c->info().throttledEndTimeMs, 1'800'000'000'000 + 3600 * 1000);
  // The refused ask sent nothing. The literal 5 has to change along with kMaxFetchesPerHour.
  EXPECT_EQ(server.CountOnceSeen("/config", 5), 5u);
  // The window slides: only the first ask has left it, which frees one place.
  nowMs = 1'800'000'000'000 + 3600 * 1000;  // the first ask is an hour old
  std::optional<bool> first, second;
  c->Fetch(0, [&](bool ok) { first = ok; });
  // Asked while the first is still open, so it is answered false and the first carries on.
  c->Fetch(0, [&](bool ok) { second = ok; });
  EXPECT_EQ(c->info().lastFetchStatus, FetchStatus::Pending);
  WaitFor([&] { return first.has_value(); }, [&] { queue->Drain(); });
  // An optional that was never set differs from false, so this also proves that the second
  // callback ran.
  EXPECT_EQ(second, false);
  EXPECT_EQ(first, true);
}

}  // namespace
}  // namespace hdtest
