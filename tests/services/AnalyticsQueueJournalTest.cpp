// The event queue's file on disk: its journal is folded back and cut short as it goes, so a
// run with no collector does not need megabytes of free disk for kilobytes of events.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/services/AnalyticsQueue.h"

namespace {

namespace fs = std::filesystem;

TEST(AnalyticsQueueJournal, StaysSmallWhileEventsPileUp) {
  const fs::path dir = fs::temp_directory_path() / ("hd-queue-journal-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "analytics.db";
  {
    engine::AnalyticsQueue queue;
    std::string why;
    ASSERT_TRUE(queue.Open(file, why)) << why;
    std::uintmax_t largest = 0;
    std::error_code ec;
    for (int i = 0; i < 1500; ++i) {
      ASSERT_TRUE(queue.Append(i, "{\"event\":\"level_start\",\"level\":" + std::to_string(i) + "}"));
      largest = std::max(largest, fs::file_size(fs::path(file.string() + "-wal"), ec));
    }
    EXPECT_LE(largest, 256u * 1024u) << "the journal grew to " << largest << " bytes";
    EXPECT_EQ(queue.Count(), 1500u);
  }
  fs::remove_all(dir);
}

}  // namespace
