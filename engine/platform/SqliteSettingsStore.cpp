#include "engine/platform/SqliteSettingsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/RegularFile.h"
#include "engine/platform/SqliteJournal.h"
#include "engine/platform/StorageSync.h"

namespace engine {
namespace {

// These numbers are stored in the type column of each row. Renumbering them would make rows
// already on disk read as another type, or as the caller's default.
enum ValueType : int { kInt = 1, kFloat = 2, kText = 3 };

// A number that does not fit (another program's value) reads as the nearest one that does.
int ToInt(sqlite3_int64 v) { return static_cast<int>(std::clamp<sqlite3_int64>(v, INT_MIN, INT_MAX)); }

// True for a missing or empty file too: SQLite makes a fresh store there. Whatever is not a
// regular file (a FIFO would block the read) is no database, and `why` says what it is.
bool HasDatabaseHeader(const std::filesystem::path& path, std::string& why) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return true;
  const int fd = RegularFile::OpenForReading(path, why);
  // A file we may not read is SQLite's to report, not a reason to move it aside.
  if (fd < 0) return why == "cannot be opened";
  char head[16] = {};
  const ssize_t n = ::read(fd, head, sizeof head);
  ::close(fd);
  why = "not a database";
  if (n == 0) return true;
  return n == static_cast<ssize_t>(sizeof head) && std::memcmp(head, "SQLite format 3", 16) == 0;
}

// The low byte of an extended result code is its primary code: SQLITE_CORRUPT_VTAB is 267, and 267
// & 0xff gives 11, SQLITE_CORRUPT.
bool IsCorruption(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

void BindBytes(sqlite3_stmt* s, int index, std::string_view bytes) {
  // A null pointer would bind SQL NULL; an empty text must stay an empty text.
  sqlite3_bind_blob64(s, index, bytes.empty() ? "" : bytes.data(), bytes.size(), SQLITE_TRANSIENT);
}

// Steps a statement that returns no rows and leaves it ready for the next use.
int Finish(sqlite3_stmt* s) {
  // The caller gets the code of the step itself. The reset follows on failure too, since a
  // statement that is still running refuses new bindings.
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Calls onRow(key, value) for every row of a settings table; SQLITE_DONE when all were read.
template <class F>
int ForEachRow(sqlite3* h, F&& onRow) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(h, "SELECT key, type, value FROM settings", -1, &s, nullptr);
  auto bytes = [s](int column) {
    const void* p = sqlite3_column_blob(s, column);
    return std::string(p ? static_cast<const char*>(p) : "", p ? static_cast<size_t>(sqlite3_column_bytes(s, column)) : 0);
  };
  while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
    rc = SQLITE_OK;
    switch (sqlite3_column_int(s, 1)) {
      case kInt: onRow(bytes(0), std::variant<int, float, std::string>(ToInt(sqlite3_column_int64(s, 2)))); break;
      case kFloat: onRow(bytes(0), std::variant<int, float, std::string>(static_cast<float>(sqlite3_column_double(s, 2)))); break;
      case kText: onRow(bytes(0), std::variant<int, float, std::string>(bytes(2))); break;
      default: break;
    }
  }
  sqlite3_finalize(s);
  return rc;
}

}  // namespace

struct SqliteSettingsStore::Db {
  sqlite3* handle = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* has = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* clear = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  bool emptied = false;  // the file was a database with no table at all: a save emptied

  ~Db() {
    // Statements go before the connection: sqlite3_close refuses to close while one is left. After
    // an Open that stopped halfway the rest are null, which both calls accept.
    for (sqlite3_stmt* s : {get, set, has, del, clear, begin, commit}) sqlite3_finalize(s);
    sqlite3_close(handle);
  }
  // SQLite leaves the handle null only when it could not allocate the connection, so there is no
  // message to ask for.
  std::string Error() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }

  int Exec(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr); }
  // The first column of the first row of `sql` as text.
  int Scalar(const char* sql, std::string& out) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(handle, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
      // A statement without rows counts as success and leaves `out` as it was.
      rc = sqlite3_step(s);
      if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(s, 0);
        out = t ? reinterpret_cast<const char*>(t) : "";
        rc = SQLITE_OK;
      } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
      }
    }
    sqlite3_finalize(s);
    return rc;
  }
  int Prepare(const char* sql, sqlite3_stmt** out) { return sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr); }

  // Opens and checks the file; on failure `why` says what went wrong.
  int Open(const std::filesystem::path& path, Durability durability, std::string& why) {
    // A file without the SQLite header is refused before SQLite touches it or its journal.
    if (!HasDatabaseHeader(path, why)) return SQLITE_NOTADB;
    // A link planted at the store's name would take every write elsewhere: refused.
    int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) {
      why = Error();
      return rc;
    }
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, 2000);
    std::string check;
    if ((rc = Scalar("PRAGMA integrity_check(1)", check)) != SQLITE_OK) return Fail(rc, why);
    if (check != "ok") {
      why = "integrity check: " + check;
      return SQLITE_CORRUPT;
    }
    // A database with tables but none of ours is someone else's; one with none at all but a
    // size is a save whose progress is gone, which the player hears about.
    std::string tables, ours;
    if ((rc = Scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table'", tables)) != SQLITE_OK ||
        (rc = Scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'settings'", ours)) != SQLITE_OK)
      return Fail(rc, why);
    if (ours == "0" && tables != "0") {
      why = "holds no settings table";
      return SQLITE_CORRUPT;
    }
    std::error_code ec;
    if (ours == "0" && std::filesystem::file_size(path, ec) > 0 && !ec) emptied = true;
    rc = Exec("CREATE TABLE IF NOT EXISTS settings(key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
    if (rc != SQLITE_OK) return Fail(rc, why);
    if ((rc = Prepare("SELECT type, value FROM settings WHERE key = ?1", &get)) != SQLITE_OK) {
      // Statements over our own columns do not prepare: the table is someone else's.
      Fail(rc, why);
      return (rc & 0xff) == SQLITE_ERROR ? SQLITE_CORRUPT : rc;
    }
    if ((rc = Prepare("INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
                      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                      &set)) != SQLITE_OK ||
        (rc = Prepare("SELECT 1 FROM settings WHERE key = ?1", &has)) != SQLITE_OK ||
        (rc = Prepare("DELETE FROM settings WHERE key = ?1", &del)) != SQLITE_OK ||
        (rc = Prepare("DELETE FROM settings", &clear)) != SQLITE_OK)
      return Fail(rc, why);
    // The journal mode is set last, so that a file found unusable is moved aside unchanged.
    std::string mode;
    if ((rc = Scalar("PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return Fail(rc, why);
    if (mode != "wal") Log::Warning("Settings store " + path.string() + ": WAL journal unavailable, using " + mode);
    if ((rc = SqliteJournal::Limit(handle)) != SQLITE_OK) return Fail(rc, why);
    if ((rc = Prepare("BEGIN IMMEDIATE", &begin)) != SQLITE_OK || (rc = Prepare("COMMIT", &commit)) != SQLITE_OK) return Fail(rc, why);
    if ((rc = Exec(durability == Durability::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL")) != SQLITE_OK)
      return Fail(rc, why);
    return SQLITE_OK;
  }
  int Fail(int rc, std::string& why) {
    why = Error();
    return rc;
  }

  // Inserts or overwrites in one statement, so repeating it after a failure gives the same row. An
  // existing key changes its type along with its value.
  int Put(std::string_view key, const Value& v) {
    BindBytes(set, 1, key);
    if (const int* i = std::get_if<int>(&v)) {
      sqlite3_bind_int(set, 2, kInt);
      sqlite3_bind_int(set, 3, *i);
    } else if (const float* f = std::get_if<float>(&v)) {
      sqlite3_bind_int(set, 2, kFloat);
      sqlite3_bind_double(set, 3, static_cast<double>(*f));
    } else {
      sqlite3_bind_int(set, 2, kText);
      BindBytes(set, 3, std::get<std::string>(v));
    }
    return Finish(set);
  }
  int Apply(std::string_view key, const std::optional<Value>& v) {
    if (v) return Put(key, *v);
    BindBytes(del, 1, key);
    return Finish(del);
  }

  // Calls onRow(type, statement) when the key exists; false when it does not or on error.
  template <class F>
  bool Lookup(std::string_view key, F&& onRow) {
    // The one prepared statement serves every lookup, so onRow must not look up another key. It
    // must also copy what it needs: column pointers die with the reset below.
    BindBytes(get, 1, key);
    int rc = sqlite3_step(get);
    bool found = rc == SQLITE_ROW;
    if (found) onRow(sqlite3_column_int(get, 0), get);
    else if (rc != SQLITE_DONE) Log::Error("Settings store read failed: " + Error());
    sqlite3_reset(get);
    sqlite3_clear_bindings(get);
    return found;
  }
};

// Opens the file at once. A failure does not reach the caller as an error: the store then works
// from memory and saveProblem() tells why.
SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path path, Durability durability)
    : path_(std::move(path)), durability_(durability) {
  OpenOrRecover();
}

SqliteSettingsStore::~SqliteSettingsStore() = default;

void SqliteSettingsStore::OpenOrRecover() {
  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  // A journal with no file beside it belongs to no save of ours: SQLite would replay it onto
  // a fresh file. It is kept aside, not used.
  const std::filesystem::path wal = path_.string() + "-wal";
  if (!std::filesystem::exists(std::filesystem::symlink_status(path_, ec)) && std::filesystem::exists(std::filesystem::symlink_status(wal, ec))) {
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
      aside = path_.string() + ".corrupt-" + std::to_string(n) + "-wal";
      if (!std::filesystem::exists(aside, ec)) break;
    }
    std::filesystem::rename(wal, aside, ec);
    std::filesystem::remove(path_.string() + "-shm", ec);
    AddSaveNotice("A save journal was found without its save; it is kept as " + aside.filename().string() + " and a fresh save started");
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto db = std::make_unique<Db>();
    std::string why;
    int rc = db->Open(path_, durability_, why);
    if (rc == SQLITE_OK) {
      if (db->emptied) AddSaveNotice("The save held no progress (its table was gone); a fresh save started");
      db_ = std::move(db);
      reopen_ = false;
      RememberFile();
      return;
    }
    db.reset();
    bool present = std::filesystem::exists(path_, ec) || std::filesystem::exists(path_.string() + "-wal", ec);
    if (attempt == 0 && present && IsCorruption(rc)) {
      MoveAside(why);
      continue;
    }
    // A good file on a full or read-only disk is the player's progress: leave it alone.
    if (present) ReadSnapshot();
    SetProblem("Settings store " + path_.string() + " cannot be opened (" + why + "); settings are kept in memory for this run");
    return;
  }
}

void SqliteSettingsStore::ReadSnapshot() {
  base_.DeleteAll();
  // Read-only first; a WAL file whose shared memory cannot be made is read as it stands on disk.
  std::string uri = "file:" + path_.string();
  for (const char* query : {"", "?immutable=1"}) {
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2((uri + query).c_str(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) rc = ForEachRow(h, [&](const std::string& key, const Value& v) {
      if (const int* i = std::get_if<int>(&v)) base_.SetInt(key, *i);
      else if (const float* f = std::get_if<float>(&v)) base_.SetFloat(key, *f);
      else base_.SetString(key, std::get<std::string>(v));
    });
    sqlite3_close(h);
    if (rc == SQLITE_DONE) return;
    base_.DeleteAll();
  }
}

bool SqliteSettingsStore::FileIsGone() const {
  struct stat st {};
  return ::stat(path_.c_str(), &st) != 0 || static_cast<std::uint64_t>(st.st_ino) != inode_ ||
         static_cast<std::uint64_t>(st.st_dev) != device_;
}

void SqliteSettingsStore::RememberFile() {
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) return;
  device_ = static_cast<std::uint64_t>(st.st_dev);
  inode_ = static_cast<std::uint64_t>(st.st_ino);
}

void SqliteSettingsStore::TakeBackLostFile() {
  // The open connection still reads the removed file: everything in it waits to be written
  // again, under what this run wrote since.
  if (!pendingClear_) ForEachRow(db_->handle, [&](const std::string& key, const Value& v) { pending_.emplace(key, v); });
  const size_t values = pending_.size();
  db_.reset();
  OpenOrRecover();
  AddSaveNotice(fmt::format("The save was deleted while the game ran; it was made again with all {} saved values", values));
  Log::Warning("Settings store " + path_.string() + ": made again after it was deleted");
}

void SqliteSettingsStore::MoveAside(const std::string& reason) {
  db_.reset();
  std::error_code ec;
  std::filesystem::path aside;
  for (int n = 1;; ++n) {
    aside = path_.string() + ".corrupt-" + std::to_string(n);
    if (!std::filesystem::exists(aside, ec) && !std::filesystem::exists(aside.string() + "-wal", ec)) break;
  }
  std::filesystem::rename(path_, aside, ec);
  if (ec) {
    Log::Error("Settings store " + path_.string() + " is unusable (" + reason + ") and cannot be moved aside: " + ec.message());
    return;
  }
  std::filesystem::rename(path_.string() + "-wal", aside.string() + "-wal", ec);
  std::filesystem::remove(path_.string() + "-shm", ec);
  movedAside_ = aside;
  Log::Warning("Settings store " + path_.string() + " is unusable (" + reason + "); moved aside to " + aside.filename().string() +
               ", starting a fresh store");
  AddSaveNotice("The save could not be used (" + reason + "); it is kept as " + aside.filename().string() + " and a fresh save started");
}

void SqliteSettingsStore::SetProblem(std::string why) {
  // One line when saving stops, not one per write while it stays stopped.
  if (problem_.empty()) Log::Error(why);
  problem_ = std::move(why);
}

const std::optional<SqliteSettingsStore::Value>* SqliteSettingsStore::Pending(std::string_view key) const {
  auto it = pending_.find(key);
  return it == pending_.end() ? nullptr : &it->second;
}

// Records first and flushes second, so a failure finds the write already kept. A key has one
// entry: setting 5 and then 7 while saving is stopped leaves a single waiting write, 7.
void SqliteSettingsStore::Write(std::string_view key, std::optional<Value> value) {
  auto it = pending_.find(key);
  if (it == pending_.end()) pending_.emplace(std::string(key), std::move(value));
  else it->second = std::move(value);
  Flush();
}

void SqliteSettingsStore::Flush() {
  if (db_ && FileIsGone()) TakeBackLostFile();
  if (!db_ || reopen_) {
    // The disk may take writes again (space freed, file made writable): a fresh connection.
    auto keep = std::move(db_);
    OpenOrRecover();
    if (!db_) {
      db_ = std::move(keep);
      if (db_) reopen_ = true;
      return;
    }
    base_.DeleteAll();
  }
  std::string why;
  auto apply = [&](Db& d) {
    // One waiting write is its own transaction; several go in one, all or none.
    int rc = SQLITE_OK;
    if (!pendingClear_ && pending_.size() == 1) {
      rc = d.Apply(pending_.begin()->first, pending_.begin()->second);
    } else {
      rc = Finish(d.begin);
      if (rc == SQLITE_OK && pendingClear_) rc = Finish(d.clear);
      for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) rc = d.Apply(it->first, it->second);
      if (rc == SQLITE_OK) rc = Finish(d.commit);
    }
    // Read before ROLLBACK, which replaces the message with "not an error".
    why = rc == SQLITE_OK ? "" : d.Error();
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(d.handle)) d.Exec("ROLLBACK");
    return rc;
  };
  int rc = apply(*db_);
  // A full disk may be full of our own journal: fold it back, give its room back, try again.
  if (rc != SQLITE_OK && SqliteJournal::IsOutOfSpace(rc) && SqliteJournal::Shrink(db_->handle) == SQLITE_OK) rc = apply(*db_);
  if (rc != SQLITE_OK && IsCorruption(rc)) {
    MoveAside(why);
    OpenOrRecover();
    if (!db_) return;
    rc = apply(*db_);
  }
  if (rc == SQLITE_OK) {
    pending_.clear();
    pendingClear_ = false;
    StorageSync::Changed();
    if (!problem_.empty()) Log::Warning("Settings store " + path_.string() + ": saving works again; every kept write is saved");
    problem_.clear();
    return;
  }
  reopen_ = true;
  SetProblem("Settings store " + path_.string() + ": progress cannot be saved (" + why + "); kept in memory and retried on the next write");
}

// The order of the lookups matters: a waiting write is newer than a waiting clear, and both are
// newer than the file. Types are not converted, so a key last set as a float answers the default
// here, as does a waiting delete.
int SqliteSettingsStore::GetInt(std::string_view key, int defaultValue) const {
  if (auto* p = Pending(key)) return *p && std::holds_alternative<int>(**p) ? std::get<int>(**p) : defaultValue;
  if (pendingClear_) return defaultValue;
  if (!db_) return base_.GetInt(key, defaultValue);
  int out = defaultValue;
  db_->Lookup(key, [&](int type, sqlite3_stmt* s) {
    if (type == kInt) out = ToInt(sqlite3_column_int64(s, 1));
  });
  return out;
}

float SqliteSettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  if (auto* p = Pending(key)) return *p && std::holds_alternative<float>(**p) ? std::get<float>(**p) : defaultValue;
  if (pendingClear_) return defaultValue;
  if (!db_) return base_.GetFloat(key, defaultValue);
  float out = defaultValue;
  db_->Lookup(key, [&](int type, sqlite3_stmt* s) {
    if (type == kFloat) out = static_cast<float>(sqlite3_column_double(s, 1));
  });
  return out;
}

std::string SqliteSettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  if (auto* p = Pending(key))
    return *p && std::holds_alternative<std::string>(**p) ? std::get<std::string>(**p) : std::string(defaultValue);
  if (pendingClear_) return std::string(defaultValue);
  if (!db_) return base_.GetString(key, defaultValue);
  std::string out(defaultValue);
  db_->Lookup(key, [&](int type, sqlite3_stmt* s) {
    if (type != kText) return;
    const void* p = sqlite3_column_blob(s, 1);
    int n = sqlite3_column_bytes(s, 1);
    out.assign(p ? static_cast<const char*>(p) : "", p ? static_cast<size_t>(n) : 0);
  });
  return out;
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
  // An entry without a value is a waiting delete, which has to hide the row still on disk.
  if (auto* p = Pending(key)) return p->has_value();
  if (pendingClear_) return false;
  if (!db_) return base_.HasKey(key);
  BindBytes(db_->has, 1, key);
  int rc = sqlite3_step(db_->has);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) Log::Error("Settings store read failed: " + db_->Error());
  sqlite3_reset(db_->has);
  sqlite3_clear_bindings(db_->has);
  return rc == SQLITE_ROW;
}

void SqliteSettingsStore::SetInt(std::string_view key, int value) { Write(key, Value(value)); }
void SqliteSettingsStore::SetFloat(std::string_view key, float value) { Write(key, Value(value)); }
void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) { Write(key, Value(std::string(value))); }
void SqliteSettingsStore::DeleteKey(std::string_view key) { Write(key, std::nullopt); }

// Writes still waiting are older than the clear and are dropped with it; later ones are applied on
// top of it.
void SqliteSettingsStore::DeleteAll() {
  pending_.clear();
  pendingClear_ = true;
  base_.DeleteAll();
  Flush();
}

// Retries what is waiting, then checkpoints. PASSIVE does not wait for other connections, so it
// may fold back only part of the journal.
void SqliteSettingsStore::Save() {
  if (!pending_.empty() || pendingClear_) Flush();
  if (db_) sqlite3_wal_checkpoint_v2(db_->handle, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace engine
