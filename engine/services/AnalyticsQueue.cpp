/*
 * Stores events as rows of a SQLite table and hands them out oldest first. A sender Peeks a batch,
 * which changes nothing, and then passes the ids to Remove or SetAside, both of which are all or
 * nothing. Open or OpenReadOnly must succeed first; without a database the other calls return
 * false, zero or something empty. Statements live for one call, and write failures leave SQLite's
 * message in error_ through Fail.
 */
#include "engine/services/AnalyticsQueue.h"

#include <sqlite3.h>

#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/SqliteJournal.h"

namespace engine {

namespace {

// A prepared statement that finalizes itself.
class Statement {
 public:
  // A failed prepare leaves s_ null, which operator bool reports; finalizing null does nothing.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s_, nullptr); }
  ~Statement() { sqlite3_finalize(s_); }
  sqlite3_stmt* get() const { return s_; }
  explicit operator bool() const { return s_ != nullptr; }

 private:
  sqlite3_stmt* s_ = nullptr;
};

}  // namespace

AnalyticsQueue::~AnalyticsQueue() {
  if (db_) sqlite3_close_v2(db_);
}

// Must run before another call on the handle, since sqlite3_errmsg describes the latest one.
// Returns false so callers can return it directly.
bool AnalyticsQueue::Fail() {
  error_ = db_ ? sqlite3_errmsg(db_) : "no database";
  return false;
}

bool AnalyticsQueue::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || Fail(); }

// The second attempt exists for a file that is not a usable database: the first moves it away and
// the second creates a new one. Other failures, such as missing permission, return at once and
// leave the file alone.
bool AnalyticsQueue::Open(const std::filesystem::path& file, std::string& why) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc == SQLITE_OK) {
      // Waits up to two seconds for another connection's lock before reporting busy.
      sqlite3_busy_timeout(db_, 2000);
      // SQLite reads the file lazily, so a file that is no database usually shows here and not at
      // open. The script is harmless to repeat, and adds dead_letters to a file made before that
      // table. AUTOINCREMENT keeps the ids of removed rows from being used again.
      rc = sqlite3_exec(db_,
                        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                        "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, created_ms INTEGER NOT NULL, json TEXT NOT NULL);"
                        "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
                        "CREATE TABLE IF NOT EXISTS dead_letters(id INTEGER PRIMARY KEY, created_ms INTEGER NOT NULL, json TEXT NOT NULL,"
                        " reason TEXT NOT NULL, set_aside_ms INTEGER NOT NULL);",
                        nullptr, nullptr, nullptr);
      if (rc == SQLITE_OK) rc = SqliteJournal::Limit(db_);
    }
    if (rc == SQLITE_OK) return true;
    // Copied before the close, which frees the message. A failed open can still leave a handle
    // that needs closing.
    why = db_ ? sqlite3_errmsg(db_) : "cannot open";
    sqlite3_close_v2(db_);
    db_ = nullptr;
    // The low byte is the primary code: SQLITE_CORRUPT_VTAB, 267, becomes 11, SQLITE_CORRUPT.
    if (attempt > 0 || ((rc & 0xff) != SQLITE_NOTADB && (rc & 0xff) != SQLITE_CORRUPT)) return false;
    std::error_code ec;
    std::filesystem::rename(file, file.string() + ".corrupt", ec);
    // The side files belong to the old database; left in place they would be taken for the new
    // one's.
    std::filesystem::remove(file.string() + "-wal", ec);
    std::filesystem::remove(file.string() + "-shm", ec);
    Log::Warning("Event queue " + file.string() + " is not a database (" + why + "); moved aside, a fresh queue starts");
  }
  return false;
}

bool AnalyticsQueue::OpenReadOnly(const std::filesystem::path& file, std::string& why) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    // Preparing is enough of a test: it fails if the file is no database or has no events table.
    // The query is never stepped.
    Statement probe(db_, "SELECT count(*) FROM events");
    if (probe) return true;
  }
  why = db_ ? sqlite3_errmsg(db_) : "cannot open";
  sqlite3_close_v2(db_);
  db_ = nullptr;
  return false;
}

bool AnalyticsQueue::Append(int64_t createdMs, const std::string& json) {
  if (!db_) return false;
  {
    Statement put(db_, "INSERT INTO events(created_ms, json) VALUES(?1, ?2)");
    if (!put) return Fail();
    sqlite3_bind_int64(put.get(), 1, createdMs);
    sqlite3_bind_text(put.get(), 2, json.data(), static_cast<int>(json.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(put.get()) != SQLITE_DONE) return Fail();
  }
  const size_t n = Count();
  // Removes the lowest ids down to the limit. Usually that is one row, but a file with 250 rows
  // opened with a limit of 100 loses 151 at its next append.
  if (n > maxRows_) {
    Statement trim(db_, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?1)");
    if (!trim) return Fail();
    sqlite3_bind_int64(trim.get(), 1, static_cast<sqlite3_int64>(n - maxRows_));
    if (sqlite3_step(trim.get()) != SQLITE_DONE) return Fail();
    dropped_ += n - maxRows_;
    if (!warned_) {
      warned_ = true;
      Log::Warning("Event queue full (" + std::to_string(maxRows_) + " events): the oldest are dropped");
    }
  }
  return true;
}

std::vector<AnalyticsQueue::Row> AnalyticsQueue::Peek(size_t maxRows, size_t maxBytes) const {
  std::vector<Row> out;
  if (!db_ || maxRows == 0) return out;
  Statement get(db_, "SELECT id, created_ms, json FROM events ORDER BY id LIMIT ?1");
  if (!get) return out;
  sqlite3_bind_int64(get.get(), 1, static_cast<sqlite3_int64>(maxRows));
  size_t bytes = 0;
  while (sqlite3_step(get.get()) == SQLITE_ROW) {
    Row r;
    r.id = sqlite3_column_int64(get.get(), 0);
    r.createdMs = sqlite3_column_int64(get.get(), 1);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get.get(), 2));
    // The length is asked for after the text, as SQLite advises, and keeps JSON with embedded zero
    // bytes whole.
    r.json.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(get.get(), 2)));
    // The first row is taken whatever its size, so one large event cannot block the queue. With
    // maxBytes 1000 and rows of 400, 500 and 300, two are returned.
    if (!out.empty() && bytes + r.json.size() > maxBytes) break;
    bytes += r.json.size();
    out.push_back(std::move(r));
  }
  return out;
}

// An id that is no longer in the table deletes nothing and is not an error.
bool AnalyticsQueue::Remove(const std::vector<int64_t>& ids) {
  if (!db_) return false;
  if (!Exec("BEGIN")) return false;
  Statement del(db_, "DELETE FROM events WHERE id = ?1");
  if (!del) {
    Exec("ROLLBACK");
    return Fail();
  }
  for (int64_t id : ids) {
    // A stepped statement must be reset before it can be bound again.
    sqlite3_reset(del.get());
    sqlite3_bind_int64(del.get(), 1, id);
    if (sqlite3_step(del.get()) != SQLITE_DONE) {
      // Taken before the rollback, which would replace the message.
      Fail();
      Exec("ROLLBACK");
      return false;
    }
  }
  return Exec("COMMIT");
}

bool AnalyticsQueue::SetAside(const std::vector<int64_t>& ids, const std::string& reason, int64_t nowMs) {
  if (!db_) return false;
  if (!Exec("BEGIN")) return false;
  Statement copy(db_, "INSERT OR REPLACE INTO dead_letters(id, created_ms, json, reason, set_aside_ms) SELECT id, created_ms, json, ?2, ?3 FROM events WHERE id = ?1");
  Statement del(db_, "DELETE FROM events WHERE id = ?1");
  if (!copy || !del) {
    Fail();
    Exec("ROLLBACK");
    return false;
  }
  for (int64_t id : ids) {
    sqlite3_reset(copy.get());
    sqlite3_bind_int64(copy.get(), 1, id);
    sqlite3_bind_text(copy.get(), 2, reason.data(), static_cast<int>(reason.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(copy.get(), 3, nowMs);
    sqlite3_reset(del.get());
    sqlite3_bind_int64(del.get(), 1, id);
    // The copy reads the row from events, so it has to come before the delete; if it fails, the
    // delete does not run.
    if (sqlite3_step(copy.get()) != SQLITE_DONE || sqlite3_step(del.get()) != SQLITE_DONE) {
      Fail();
      Exec("ROLLBACK");
      return false;
    }
  }
  return Exec("COMMIT");
}

size_t AnalyticsQueue::DeadCount() const {
  if (!db_) return 0;
  Statement q(db_, "SELECT count(*) FROM dead_letters");
  if (!q || sqlite3_step(q.get()) != SQLITE_ROW) return 0;
  return static_cast<size_t>(sqlite3_column_int64(q.get(), 0));
}

// A failed query also counts as 0, in which case Append trims nothing.
size_t AnalyticsQueue::Count() const {
  if (!db_) return 0;
  Statement q(db_, "SELECT count(*) FROM events");
  if (!q || sqlite3_step(q.get()) != SQLITE_ROW) return 0;
  return static_cast<size_t>(sqlite3_column_int64(q.get(), 0));
}

// A missing key, a failed query and a stored empty value all read as "".
std::string AnalyticsQueue::Meta(const std::string& key) const {
  if (!db_) return "";
  Statement q(db_, "SELECT value FROM meta WHERE key = ?1");
  if (!q) return "";
  sqlite3_bind_text(q.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(q.get()) != SQLITE_ROW) return "";
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
  return text ? text : "";
}

bool AnalyticsQueue::SetMeta(const std::string& key, const std::string& value) {
  if (!db_) return false;
  // Inserts the key or overwrites its value in one statement, so no separate lookup is needed.
  Statement q(db_, "INSERT INTO meta(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  if (!q) return Fail();
  sqlite3_bind_text(q.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(q.get(), 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  return sqlite3_step(q.get()) == SQLITE_DONE || Fail();
}

}  // namespace engine
