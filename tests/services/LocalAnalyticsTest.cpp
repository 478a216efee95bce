// The desktop analytics service against a real local collector: events wait in the queue
// file until a 2xx takes them, failures retry with back-off, 413 splits a batch, a same-host
// redirect is followed, refusals are set aside after a few tries (never deleted), and a run
// killed mid-send sends the same rows (same ids) again.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Network.h"
#include "engine/services/LocalAnalytics.h"
#include "support/LocalHttpServer.h"
#include "support/WaitFor.h"

namespace hdtest {
namespace {

namespace fs = std::filesystem;
using engine::LocalAnalytics;

// Fixture for the service tests. Request handlers run on the server's threads while the test body
// runs on its own, so what both touch is atomic or guarded by the mutex. The script has no lock,
// so a test fills it before its first request.
class LocalAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep parallel runs, and tests of one run, off each other's
    // queue file.
    dir = fs::temp_directory_path() / ("hd-analytics-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    server.server().Post("/collect", [this](const httplib::Request& q, httplib::Response& r) {
      // Numbers the requests from 0, and this number picks the scripted status below.
      const int n = calls++;
      {
        // The body is stored before the status and the delay are dealt with, so a request whose
        // sender goes away while waiting is still on record.
        std::lock_guard<std::mutex> lock(mutex);
        bodies_.push_back(q.body);
      }
      // With {500, 503, 404}, requests 0, 1 and 2 get those statuses and request 3 onwards gets
      // 200.
      r.status = n < static_cast<int>(script.size()) ? script[static_cast<size_t>(n)] : 200;
      if (r.status == 503) r.set_header("Retry-After", "120");
      // Holds back the answer, not the record, which leaves time to destroy the service while its
      // request is open.
      if (slow) std::this_thread::sleep_for(std::chrono::milliseconds(600));
    });
  }
  void TearDown() override { fs::remove_all(dir); }

  // Builds and starts a service on the same analytics.db each time, so a second call in a test
  // acts as the next run and finds the rows the first one left.
  std::unique_ptr<LocalAnalytics> Make(std::string endpoint = "") {
    engine::AnalyticsConfig c;
    c.endpoint = endpoint.empty() ? server.Url("/collect") : endpoint;
    // Small enough that three rows need two requests.
    c.batchEvents = 2;
    c.appVersion = "20004";
    auto a = std::make_unique<LocalAnalytics>(dir / "analytics.db", c, http);
    std::string why;
    EXPECT_TRUE(a->Start(why)) << why;
    return a;
  }
  // Calls Update at real time `now` until `done` holds (at most 5 s of wall time).
  bool Pump(LocalAnalytics& a, double now, const std::function<bool()>& done) {
    // The service's clock stays at `now` for the whole wait, so a pending back-off can't run out
    // here, however long the wait takes in real time. Draining after each Update lets finished
    // requests report back before `done` is checked.
    return WaitFor(done, [&] {
      a.Update(now);
      queue->Drain();
    });
  }
  // The row ids of one request body, in the order they were sent.
  std::vector<int64_t> Seqs(const std::string& body) {
    std::vector<int64_t> out;
    const nlohmann::json doc = nlohmann::json::parse(body);
    for (const auto& e : doc["events"]) out.push_back(e["seq"].get<int64_t>());
    return out;
  }

  fs::path dir;
  LocalHttpServer server;
  std::vector<int> script;  // statuses of the first calls; 200 after
  std::atomic<int> calls{0};
  // Returns a copy made under the lock, so the caller can read it while a handler appends.
  std::vector<std::string> bodies() {
    std::lock_guard<std::mutex> lock(mutex);
    return bodies_;
  }
  std::mutex mutex;
  std::vector<std::string> bodies_;
  std::atomic<bool> slow{false};
  // Must stay declared before the HTTP client, whose initialiser uses it.
  std::shared_ptr<engine::MainThreadQueue> queue = std::make_shared<engine::MainThreadQueue>();
  std::shared_ptr<engine::CurlHttpClient> http = std::make_shared<engine::CurlHttpClient>(queue, std::make_shared<engine::Network>());
  engine::Log::Capture log;
};

TEST_F(LocalAnalyticsTest, EventsWaitInTheQueueUntilTheCollectorTakesThemInBatches) {
  // No endpoint is set, so the rows have to stay in the file for the second run.
  engine::AnalyticsConfig offline;
  offline.appVersion = "20004";
  auto a = std::make_unique<LocalAnalytics>(dir / "analytics.db", offline, http);
  a->LogEvent("early_event");  // before Start: held, then queued
  std::string why;
  ASSERT_TRUE(a->Start(why));
  a->SetUserProperty("current_level", "7");
  a->LogEvent("event_watch_video", {{"watch_video", std::string("video_mission")}, {"nan", std::nan("")}, {"coin", int64_t{40}}});
  a->LogEvent("bad name!");
  a->LogEvent("9starts_with_digit");
  // The early event, the user property and the video event each take one row. The name with a
  // space and the one starting with a digit are the two dropped.
  EXPECT_EQ(a->queued(), 3u);
  EXPECT_EQ(a->dropped(), 2u);
  const std::string install = a->installId();
  EXPECT_EQ(install.size(), 32u);
  // Ends the first run before the same file is opened again.
  a.reset();

  // The next run, now with a collector: two batches of two and one, and the queue is empty.
  a = Make();
  EXPECT_EQ(a->installId(), install) << "the install id is made once";
  // An empty queue alone isn't enough: the wait also needs no request to be under way.
  ASSERT_TRUE(Pump(*a, 0, [&] { return a->queued() == 0 && !a->sending(); }));
  const auto bodies = this->bodies();
  ASSERT_EQ(bodies.size(), 2u);
  auto first = nlohmann::json::parse(bodies[0]);
  EXPECT_EQ(first["install_id"], install);
  ASSERT_EQ(first["events"].size(), 2u);
  EXPECT_EQ(first["events"][0]["event"]["name"], "early_event");
  EXPECT_EQ(first["events"][1]["event"]["kind"], "user_property");
  // Batch one holds the early event and the property, so the video event comes first in batch two.
  auto video = nlohmann::json::parse(bodies[1])["events"][0]["event"];
  EXPECT_EQ(video["params"], nlohmann::json::parse(R"({"watch_video":"video_mission","coin":40})")) << "a NaN is left out";
  EXPECT_EQ(video["user_properties"]["current_level"], "7");
  EXPECT_EQ(video["app_version"], "20004");
  // Counts rows, not requests.
  EXPECT_EQ(a->delivered(), 3u);
}

TEST_F(LocalAnalyticsTest, FailuresRetryWithBackOff) {
  script = {500, 503, 404};
  auto a = Make();
  a->LogEvent("one");
  ASSERT_TRUE(Pump(*a, 0, [&] { return a->batchesSent() == 1; }));
  EXPECT_EQ(a->queued(), 1u) << "kept after a 500";
  EXPECT_DOUBLE_EQ(a->retryDelay(), 5);
  a->Update(4);
  queue->Drain();
  EXPECT_EQ(calls, 1) << "not before the back-off";
  ASSERT_TRUE(Pump(*a, 5, [&] { return a->batchesSent() == 2; }));
  EXPECT_DOUBLE_EQ(a->retryDelay(), 10);
  a->Update(5 + 100);  // Retry-After 120 outweighs the 10 s back-off
  queue->Drain();
  EXPECT_EQ(calls, 2);
  ASSERT_TRUE(Pump(*a, 5 + 121, [&] { return a->batchesSent() == 3; }));
  EXPECT_EQ(a->queued(), 1u) << "a 404 keeps the batch";
  EXPECT_EQ(a->dropped(), 0u);
  EXPECT_DOUBLE_EQ(a->retryDelay(), 20);
  EXPECT_EQ(a->lastError(), "HTTP 404");
  ASSERT_TRUE(Pump(*a, 5 + 121 + 20, [&] { return a->batchesSent() == 4; }));
  EXPECT_EQ(a->delivered(), 1u);
  EXPECT_EQ(a->lastError(), "") << "delivery works again";

  // No collector at all: the wait doubles up to ten minutes.
  int port = 0;
  {
    LocalHttpServer gone;
    port = gone.port();
  }
  auto b = Make("http://127.0.0.1:" + std::to_string(port) + "/collect");
  b->LogEvent("two");
  double now = 1000;
  std::vector<double> waits;
  for (int i = 0; i < 9; ++i) {
    ASSERT_TRUE(Pump(*b, now, [&] { return b->batchesSent() == static_cast<size_t>(i + 1); }));
    waits.push_back(b->retryDelay());
    now += b->retryDelay();
  }
  EXPECT_EQ(waits, (std::vector<double>{5, 10, 20, 40, 80, 160, 320, 600, 600}));
  EXPECT_EQ(b->queued(), 1u) << "'two' waits; nothing is lost";
}

// What each answer does to five events sent two at a time: only a 2xx takes them. A redirect on
// the same host is followed with the POST kept; 413 splits the batch down to what the collector
// takes; any other refusal keeps the batch with back-off, and after kMaxRefusals it is set aside
// in the dead-letter table, which a later run still counts.
TEST_F(LocalAnalyticsTest, OnlyA2xxTakesEventsAndNoAnswerLosesThem) {
  auto& s = server.server();
  const std::string other = "http://localhost:" + std::to_string(server.port());
  s.Post("/r307", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/collect", 307); });
  s.Post("/r301", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/collect", 301); });
  s.Post("/r302away", [other](const httplib::Request&, httplib::Response& r) { r.set_redirect(other + "/collect", 302); });
  s.Post("/small", [this](const httplib::Request& q, httplib::Response& r) {
    const size_t n = Seqs(q.body).size();
    r.status = n > 1 ? 413 : 200;
    std::lock_guard<std::mutex> lock(mutex);
    if (n == 1) bodies_.push_back(q.body);
  });
  for (int status : {400, 404, 413})
    s.Post("/e" + std::to_string(status), [status](const httplib::Request&, httplib::Response& r) { r.status = status; });
  struct Case {
    const char* path;
    size_t delivered, setAside;
    bool backsOff;  // a refusal waits (413 splits at once instead)
  } cases[] = {{"/r307", 5, 0, false},  {"/r301", 5, 0, false}, {"/small", 5, 0, false},   {"/e400", 0, 5, true},
               {"/e404", 0, 5, true},   {"/e413", 0, 5, false}, {"/r302away", 0, 5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    {
      std::lock_guard<std::mutex> lock(mutex);
      bodies_.clear();
    }
    const fs::path file = dir / (std::string(c.path + 1) + ".db");
    engine::AnalyticsConfig config;
    config.endpoint = server.Url(c.path);
    config.batchEvents = 2;
    {
      LocalAnalytics a(file, config, http);
      std::string why;
      ASSERT_TRUE(a.Start(why)) << why;
      for (int i = 0; i < 5; ++i) a.LogEvent("level_win_00" + std::to_string(i));
      double now = 0;
      bool firstRefusal = true;
      ASSERT_TRUE(WaitFor([&] { return a.queued() == 0; }, [&] {
        const size_t before = a.batchesSent();
        a.Update(now);
        queue->Drain();
        if (a.batchesSent() == before) return;
        if (c.setAside > 0 && firstRefusal) {
          firstRefusal = false;
          EXPECT_EQ(a.queued(), 5u) << "kept after the first refusal";
          EXPECT_EQ(a.retryDelay() > 0, c.backsOff);
        }
        now += 700;  // past any back-off
      }));
      EXPECT_EQ(a.delivered(), c.delivered);
      EXPECT_EQ(a.deadLetters(), c.setAside);
      EXPECT_EQ(a.dropped(), 0u);
      size_t taken = 0;
      for (const std::string& body : bodies()) taken += Seqs(body).size();
      EXPECT_EQ(taken, c.delivered) << "the collector took what was delivered, once";
    }
    LocalAnalytics later(file, config, http);
    std::string why;
    ASSERT_TRUE(later.Start(why));
    EXPECT_EQ(later.deadLetters(), c.setAside) << "set aside, not deleted";
  }
}

// A batch refused in one run and again after a restart is set aside after kMaxRefusals refusals
// in all, not kMaxRefusals more each run.
TEST_F(LocalAnalyticsTest, RefusalsAreCountedAcrossRuns) {
  script = std::vector<int>(10, 400);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    auto a = Make();
    if (run == 0) a->LogEvent("tap_to_play");
    const int tries = run == 0 ? LocalAnalytics::kMaxRefusals - 2 : 2;
    double now = 0;
    for (int i = 0; i < tries; ++i) {
      ASSERT_TRUE(Pump(*a, now, [&] { return a->batchesSent() == static_cast<size_t>(i + 1); }));
      now += 700;
    }
    EXPECT_EQ(a->deadLetters(), run == 0 ? 0u : 1u);
    EXPECT_EQ(a->queued(), run == 0 ? 1u : 0u);
  }
}

// The queue's cap trims the oldest events; those count as dropped.
TEST_F(LocalAnalyticsTest, TheQueuesCapCountsAsDropped) {
  engine::AnalyticsConfig config;
  config.maxQueued = 3;
  LocalAnalytics a(dir / "capped.db", config, http);
  std::string why;
  ASSERT_TRUE(a.Start(why)) << why;
  for (int i = 0; i < 5; ++i) a.LogEvent("tap_to_play");
  EXPECT_EQ(a.queued(), 3u);
  EXPECT_EQ(a.dropped(), 2u);
}

TEST_F(LocalAnalyticsTest, ARunKilledMidSendSendsTheSameRowsAgain) {
  slow = true;
  auto a = Make();
  a->LogEvent("level_win_001");
  a->LogEvent("tap_to_play");
  // A single Update starts the send. The queue isn't drained, so no answer can be handled before
  // the service is destroyed.
  a->Update(0);
  // The handler counts a request on entry and then sleeps 600 ms, so seeing the count rise means
  // the answer is still outstanding.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (calls == 0 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_EQ(calls, 1);
  a.reset();  // gone before the collector answered
  slow = false;
  auto b = Make();
  EXPECT_EQ(b->queued(), 2u);
  ASSERT_TRUE(Pump(*b, 0, [&] { return b->queued() == 0 && !b->sending(); }));
  const auto bodies = this->bodies();
  ASSERT_EQ(bodies.size(), 2u);
  // Equal ids let a collector recognise the second delivery as a repeat.
  EXPECT_EQ(Seqs(bodies[0]), Seqs(bodies[1])) << "the repeat carries the same ids";
}

TEST(AnalyticsQueue, KeepsTheNewestRowsPastItsCapAndMovesAForeignFileAside) {
  const fs::path file = fs::temp_directory_path() / ("hd-queue-" + std::to_string(::getpid()) + ".db");
  fs::remove(file);
  engine::Log::Capture log;
  {
    engine::AnalyticsQueue q(3);
    std::string why;
    ASSERT_TRUE(q.Open(file, why)) << why;
    // Five rows into a cap of three: 0 and 1 are pushed out, and 2, 3 and 4 stay.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(q.Append(i, "{\"n\":" + std::to_string(i) + "}"));
    auto rows = q.Peek(10, 1 << 20);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].json, "{\"n\":2}");
    EXPECT_EQ(q.droppedForSpace(), 2u);
    // Each row is 7 bytes, over the cap of 5. Returning none would leave the queue stuck behind
    // its first row.
    EXPECT_EQ(q.Peek(10, 5).size(), 1u) << "the first row goes even when it alone is over the byte cap";
  }
  int full = 0;
  // Two rows were dropped, but the warning may appear only once.
  for (const auto& e : log.entries()) full += e.text.find("Event queue full") != std::string::npos;
  EXPECT_EQ(full, 1);
  // The side files belong to the old database and must not be read together with the junk written
  // next.
  fs::remove(file.string() + "-wal");
  fs::remove(file.string() + "-shm");
  {
    std::ofstream junk(file, std::ios::binary | std::ios::trunc);
    // 4096 bytes without an SQLite header, so the file can't be taken for a database.
    junk << std::string(4096, 'j');
  }
  engine::AnalyticsQueue q;
  std::string why;
  ASSERT_TRUE(q.Open(file, why)) << why;
  EXPECT_EQ(q.Count(), 0u);
  EXPECT_TRUE(fs::exists(file.string() + ".corrupt"));
  fs::remove(file);
  fs::remove(file.string() + ".corrupt");
}

}  // namespace
}  // namespace hdtest
