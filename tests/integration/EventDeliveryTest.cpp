// The program against a local collector: an offline run keeps its events, the next online
// run delivers them with its own, none lost and none twice.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <set>
#include <unistd.h>

#include "support/LocalHttpServer.h"

namespace hdtest {
namespace {

namespace fs = std::filesystem;

// Runs the real program against a collector in this process. Each test gets a folder named after
// the process id, so test processes running side by side do not share files.
class EventDeliveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("hd-events-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The handler runs on a server thread, hence the lock around seqs.
    server.server().Post("/collect", [this](const httplib::Request& q, httplib::Response& r) {
      std::lock_guard<std::mutex> lock(mutex);
      // With exceptions off, a broken body yields a discarded value and is answered with 400; none
      // of its events are counted.
      const nlohmann::json batch = nlohmann::json::parse(q.body, nullptr, false);
      if (batch.is_discarded()) {
        r.status = 400;
        return;
      }
      for (const auto& e : batch["events"]) seqs.push_back(e["seq"].get<int64_t>());
      r.status = 200;
    });
    // The one-second interval lets even a short run send while it plays.
    std::ofstream(dir / "services.json") << nlohmann::json{{"analytics", {{"endpoint", server.Url("/collect")}, {"intervalSeconds", 1}}}}.dump();
  }
  void TearDown() override { fs::remove_all(dir); }
  // Every call uses the same save folder, which is how events pass from one run to the next. The
  // result is 0 only if the program exits with 0.
  int Run(const std::string& extra) {
    const std::string cmd = std::string(HD_BINARY_DIR) + "/hordedash --headless --autoplay 2 --seed 1 --data " + (dir / "save").string() +
                            " --services " + (dir / "services.json").string() + " " + extra + " > " + (dir / "out.txt").string() + " 2>&1";
    return std::system(cmd.c_str());
  }
  size_t Queued() {
    const std::string cmd = std::string(HD_BINARY_DIR) + "/hordedash --events --data " + (dir / "save").string() + " > " + (dir / "events.txt").string();
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(dir / "events.txt");
    size_t n = 0;
    // One non-empty line counts as one queued event.
    for (std::string line; std::getline(in, line);) n += !line.empty();
    return n;
  }

  fs::path dir;
  LocalHttpServer server;
  std::mutex mutex;
  std::vector<int64_t> seqs;
};

TEST_F(EventDeliveryTest, AnOfflineRunsEventsGoWithTheNextOnlineRunOnceEach) {
  ASSERT_EQ(Run("--offline"), 0);
  const size_t offline = Queued();
  EXPECT_GT(offline, 5u) << "the user properties, taps and wins at least";
  EXPECT_TRUE(seqs.empty());
  ASSERT_EQ(Run(""), 0);
  EXPECT_EQ(Queued(), 0u) << "all delivered before the program ended";
  std::lock_guard<std::mutex> lock(mutex);
  const std::set<int64_t> distinct(seqs.begin(), seqs.end());
  EXPECT_EQ(distinct.size(), seqs.size()) << "none twice";
  EXPECT_GT(seqs.size(), offline) << "the offline run's and the online run's";
  EXPECT_EQ(*distinct.begin(), 1) << "none lost from the start";
  // Distinct numbers that start at 1 and end at their own count leave no gap: 1, 2, 4 would be
  // three numbers with a largest of 4.
  EXPECT_EQ(static_cast<size_t>(*distinct.rbegin()), seqs.size()) << "none lost in between";
}

}  // namespace
}  // namespace hdtest
