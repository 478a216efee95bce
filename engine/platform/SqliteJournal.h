#pragma once
// Keeps a WAL journal small, for every SQLite file the engine keeps in a data folder. SQLite's
// defaults let a journal reach 1000 pages (4 MB) before it is folded back and never shrink it
// after, so a save of a few kilobytes needs megabytes of free disk; on a small or nearly full
// disk that is the difference between keeping the progress and losing it.
#include <sqlite3.h>

namespace engine {

class SqliteJournal {
 public:
  static constexpr int kCheckpointPages = 32;          // = fold back at 32 pages (128 KB)
  static constexpr int kSizeLimitBytes = 64 * 1024;    // = the journal is cut back to this after a fold

  // Sets both limits on an open connection; SQLITE_OK or the failing step's code.
  static int Limit(sqlite3* db);
  // Folds the whole journal into the main file and truncates it to nothing, giving its space
  // back to the disk. SQLITE_OK when it did; a busy reader or a full disk leaves it as it was.
  static int Shrink(sqlite3* db);
  // True for the results a disk with no room gives (full, or a write or truncate that failed).
  static bool IsOutOfSpace(int rc);
};

}  // namespace engine
