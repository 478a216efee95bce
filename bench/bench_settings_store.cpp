// Cost of the settings store: microseconds per committed write and per read, for both
// durability levels, in a temporary folder (or --dir DIR to measure another disk).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/SqliteSettingsStore.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::SqliteSettingsStore;

// Sorts the caller's vector in place, so the order of the samples is lost. For an even count it
// takes the upper of the two middle values: with 500 samples, index 250. No samples give 0.
double MedianMicros(std::vector<double>& v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

void Run(const std::filesystem::path& dir, SqliteSettingsStore::Durability d, const char* name, int writes) {
  auto file = dir / (std::string("bench-") + name + ".db");
  std::filesystem::remove(file);
  SqliteSettingsStore store(file, d);
  std::vector<double> w, r;
  // The keys repeat after 50, so later writes replace values and the store stays small: i = 137
  // writes 137 to MISSON37. Both timings include building the key string.
  for (int i = 0; i < writes; ++i) {
    auto t0 = Clock::now();
    store.SetInt("MISSON" + std::to_string(i % 50), i);
    auto t1 = Clock::now();
    // Volatile makes the compiler keep the value that was read, although nothing uses it.
    volatile int v = store.GetInt("MISSON" + std::to_string(i % 50));
    (void)v;
    auto t2 = Clock::now();
    w.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    r.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
  }
  std::printf("settings-store durability=%s writes=%d us_per_write=%.1f us_per_read=%.2f\n", name, writes, MedianMicros(w), MedianMicros(r));
  // SQLite can keep -wal and -shm files beside the database. They are removed by name because main
  // leaves a folder given with --dir in place; a file that doesn't exist is no error here.
  std::filesystem::remove(file);
  std::filesystem::remove(file.string() + "-wal");
  std::filesystem::remove(file.string() + "-shm");
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("hd-bench-settings-" + std::to_string(getpid()));
  int writes = 500;
  bool own = true;
  // The bound guarantees a value after each flag, so a flag in last place is ignored, as are
  // unknown words.
  for (int i = 1; i + 1 < argc; ++i) {
    if (!std::strcmp(argv[i], "--dir")) dir = argv[++i], own = false;
    else if (!std::strcmp(argv[i], "--writes")) writes = std::max(1, std::atoi(argv[++i]));
  }
  std::filesystem::create_directories(dir);
  Run(dir, SqliteSettingsStore::Durability::Full, "full", writes);
  Run(dir, SqliteSettingsStore::Durability::Normal, "normal", writes);
  // Only the folder made for this process is deleted whole. One given with --dir may hold other
  // files.
  if (own) std::filesystem::remove_all(dir);
  return 0;
}
