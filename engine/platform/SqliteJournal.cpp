/*
 * Bounds and empties a connection's WAL journal; the limits belong to the connection, so each
 * newly opened one needs Limit again.
 */
#include "engine/platform/SqliteJournal.h"

#include <string>

namespace engine {

int SqliteJournal::Limit(sqlite3* db) {
  int rc = sqlite3_wal_autocheckpoint(db, kCheckpointPages);
  if (rc != SQLITE_OK) return rc;
  const std::string sql = "PRAGMA journal_size_limit=" + std::to_string(kSizeLimitBytes);
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

int SqliteJournal::Shrink(sqlite3* db) {
  return sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

bool SqliteJournal::IsOutOfSpace(int rc) {
  // The low byte is the primary code: SQLITE_IOERR_WRITE, 778 = 3 * 256 + 10, gives 10,
  // SQLITE_IOERR.
  const int primary = rc & 0xff;
  return primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

}  // namespace engine
