// The on-disk store: reopen, a writer killed mid-write, unusable files moved aside, a full or
// read-only disk.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/platform/SqliteSettingsStore.h"
#include "support/EngineFixture.h"
#include "support/FaultyDisk.h"
#include "support/SmallDisk.h"

namespace {

using engine::LogLevel;
using engine::SqliteSettingsStore;
namespace fs = std::filesystem;

// Binary mode keeps the bytes exact, as the tests compare whole database files.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}
// fmt rather than "text" + std::string: GCC 12 at -O3 warns falsely on the latter.
std::string Key(const char* prefix, int i) { return fmt::format("{}{}", prefix, i); }
// The text depends on i alone, so the parent can work out what the killed child wrote. Its length
// varies too: i = 100 gives "value '100' " and three x's.
std::string TextFor(int i) { return fmt::format("value '{}' {}", i, std::string(static_cast<size_t>(i % 97), 'x')); }

class SqliteStoreTest : public hdtest::EngineFixture {
 protected:
  fs::path Path() { return DataDir() / "settings.db"; }
  size_t Problems() const { return log.Count(LogLevel::Warning) + log.Count(LogLevel::Error); }
};

TEST_F(SqliteStoreTest, ValuesSurviveAReopen) {
  {
    // The inner scope closes this store, so the values below come from the file and not from its
    // memory.
    SqliteSettingsStore s(Path());
    ASSERT_TRUE(s.persistent());
    s.SetInt("GOLD", 4200);
    s.SetFloat("vol", 0.75f);
    s.SetString("DataLevel", "{\"level\":7}");
    s.SetInt("temp", 1);
    s.DeleteKey("temp");
    s.SetInt("GOLD", 4300);
  }
  SqliteSettingsStore s(Path());
  EXPECT_EQ(s.GetInt("GOLD"), 4300);
  EXPECT_EQ(s.GetFloat("vol"), 0.75f);
  EXPECT_EQ(s.GetString("DataLevel"), "{\"level\":7}");
  EXPECT_FALSE(s.HasKey("temp"));
  EXPECT_TRUE(s.movedAside().empty());
  EXPECT_EQ(Problems(), 0u);
}

TEST_F(SqliteStoreTest, WritesAreVisibleToASecondConnectionAtOnce) {
  SqliteSettingsStore writer(Path());
  SqliteSettingsStore reader(Path());
  writer.SetInt("KEY", 3);
  // Neither Save nor a close comes in between, so a write must be committed by the time its call
  // returns, and the reader must not answer from an old copy.
  EXPECT_EQ(reader.GetInt("KEY"), 3);
  writer.SetString("KEY", "three");
  EXPECT_EQ(reader.GetString("KEY"), "three");
  EXPECT_EQ(Problems(), 0u);
}

// A child writes in a loop and reports each write after the call returned; the parent kills
// it with SIGKILL in the middle. Every reported write must be readable afterwards.
TEST_F(SqliteStoreTest, AWriterKilledMidWriteLosesNothingCommitted) {
  const fs::path path = Path();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // With its copy of the read end closed, the child's writes fail once the parent is gone, which
    // ends the endless loop.
    close(fds[0]);
    // Opened after the fork, because an SQLite connection must not be carried from one process
    // into another.
    SqliteSettingsStore store(path);
    for (int i = 0;; ++i) {
      store.SetInt(Key("n", i), i * 7);
      store.SetString(Key("s", i), TextFor(i));
      store.SetFloat(Key("f", i), static_cast<float>(i) / 8.0f);
      // Written after the three values and before the report, so a reported i means that all four
      // calls of that round returned.
      store.SetInt("last", i);
      if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(1);
    }
  }
  // The parent must drop its own write end, or the reads after the kill would never see the end of
  // the pipe and would hang.
  close(fds[1]);
  // Enough rounds that the journal is checkpointed into the main file at least once.
  int last = -1, got = 0;
  while (last < 400 && read(fds[0], &got, sizeof got) == static_cast<ssize_t>(sizeof got)) last = got;
  // Reports still in the pipe are read after the kill, since they also tell of finished rounds and
  // raise the number that must be found.
  kill(pid, SIGKILL);
  while (read(fds[0], &got, sizeof got) == static_cast<ssize_t>(sizeof got)) last = got;
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // Makes sure the kill ended the child, so that the store was not closed in an orderly way.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early, status " << status;
  ASSERT_GE(last, 400);

  SqliteSettingsStore store(path);
  ASSERT_TRUE(store.persistent());
  EXPECT_TRUE(store.movedAside().empty());
  int bad = 0;
  for (int i = 0; i <= last; ++i) {
    // Each mismatch adds 1. The default of -1 can never equal i * 7, so a missing key counts as a
    // mismatch.
    bad += store.GetInt(Key("n", i), -1) != i * 7;
    bad += store.GetString(Key("s", i)) != TextFor(i);
    bad += store.GetFloat(Key("f", i), -1.0f) != static_cast<float>(i) / 8.0f;
  }
  EXPECT_EQ(bad, 0) << "of " << last + 1 << " committed rounds";
  // The kill may land after the next round's "last" but before its report, never later.
  int stored = store.GetInt("last", -1);
  EXPECT_TRUE(stored == last || stored == last + 1) << stored << " vs " << last;
  // If the last report was 410, round 411 may be partly or wholly stored, but 412 cannot have
  // begun, because 411 would have been reported first.
  EXPECT_FALSE(store.HasKey(Key("n", last + 2)));
  EXPECT_EQ(Problems(), 0u);
}

// One way to spoil a settings file. PrintTo makes googletest show the name and not the raw bytes
// of the struct.
struct Corruption {
  const char* name;
  void (*apply)(const fs::path& file);
  friend void PrintTo(const Corruption& c, std::ostream* os) { *os << c.name; }
};

// Writes 400 texts of 300 bytes, about 120,000 bytes, so the file spans many pages. The store
// closes on return, which leaves the data in the main file for the callers to damage.
void FillStore(const fs::path& file) {
  SqliteSettingsStore s(file);
  for (int i = 0; i < 400; ++i) s.SetString(Key("key", i), std::string(300, static_cast<char>('a' + i % 26)));
}

// The cases run from a file that is no database at all to a sound database with the wrong columns.
const Corruption kCorruptions[] = {
    {"NotADatabase", [](const fs::path& f) { WriteFile(f, "this is not a database, it is a shopping list\n"); }},
    {"RandomBytes", [](const fs::path& f) {
       std::string junk(8192, '\0');
       // A fixed formula, so each run gets the same junk.
       for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 2654435761u) >> 13);
       WriteFile(f, junk);
     }},
    {"OverwrittenPages", [](const fs::path& f) {
       FillStore(f);
       std::string bytes = ReadFile(f);
       // Guards the loop below, which writes up to offset 32767. A failed assertion leaves only
       // this lambda, so the test checks for it after the call.
       ASSERT_GT(bytes.size(), 40000u);
       // The first 4096 bytes, with the database header, stay whole: the file still looks like
       // SQLite at the start and the damage lies deeper.
       for (size_t i = 4096; i < 4096 * 8; ++i) bytes[i] = static_cast<char>(0xA5);
       WriteFile(f, bytes);
     }},
    {"Truncated", [](const fs::path& f) {
       FillStore(f);
       std::string bytes = ReadFile(f);
       // The first third keeps a valid header, but most of the pages it speaks of are gone.
       WriteFile(f, bytes.substr(0, bytes.size() / 3));
     }},
    {"ForeignSchema", [](const fs::path& f) {
       sqlite3* db = nullptr;
       ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
       // This file opens and reads without an SQLite error; only the columns of its settings table
       // show that it is not ours.
       ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings(name TEXT, size INTEGER); INSERT INTO settings VALUES('a', 1);", nullptr, nullptr, nullptr),
                 SQLITE_OK);
       sqlite3_close(db);
     }},
};

class CorruptStoreTest : public SqliteStoreTest, public ::testing::WithParamInterface<Corruption> {};

TEST_P(CorruptStoreTest, IsMovedAsideWithAWarningAndAFreshStoreStarts) {
  const fs::path file = Path();
  GetParam().apply(file);
  if (HasFatalFailure()) return;
  const std::string original = ReadFile(file);
  log.Clear();

  {
    SqliteSettingsStore s(file);
    ASSERT_TRUE(s.persistent());
    EXPECT_EQ(s.movedAside(), fs::path(file.string() + ".corrupt-1"));
    EXPECT_TRUE(ReadFile(s.movedAside()) == original) << "the moved file differs from the original";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "moved aside to settings.db.corrupt-1"));
    EXPECT_FALSE(s.HasKey("key1"));
    // The player hears of it once: the notice is the one error line.
    ASSERT_EQ(s.saveNotices().size(), 1u);
    EXPECT_NE(s.saveNotices()[0].find("settings.db.corrupt-1"), std::string::npos) << s.saveNotices()[0];
    s.SetInt("fresh", 1);
  }
  SqliteSettingsStore again(file);
  EXPECT_EQ(again.GetInt("fresh"), 1);
  EXPECT_TRUE(again.movedAside().empty());
  EXPECT_TRUE(again.saveNotices().empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, CorruptStoreTest, ::testing::ValuesIn(kCorruptions), [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, EachCorruptFileKeepsItsOwnNumber) {
  const fs::path file = Path();
  WriteFile(file, "first broken file");
  { SqliteSettingsStore s(file); }
  WriteFile(file, "second broken file");
  // The journal has to move with its database and take the same number; left behind, it would lie
  // beside the fresh file under the name SQLite looks for.
  WriteFile(file.string() + "-wal", "its journal");
  SqliteSettingsStore s(file);
  EXPECT_EQ(ReadFile(file.string() + ".corrupt-1"), "first broken file");
  EXPECT_EQ(ReadFile(file.string() + ".corrupt-2"), "second broken file");
  EXPECT_EQ(ReadFile(file.string() + ".corrupt-2-wal"), "its journal");
  EXPECT_TRUE(s.persistent());
}

TEST_F(SqliteStoreTest, WithNoUsableFolderValuesLiveInMemoryAndTheErrorIsLogged) {
  // A regular file where the folder should be: nothing can be created below it.
  WriteFile(DataDir() / "blocker", "x");
  SqliteSettingsStore s(DataDir() / "blocker" / "settings.db");
  EXPECT_FALSE(s.persistent());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory"));
  s.SetInt("GOLD", 5);
  EXPECT_EQ(s.GetInt("GOLD"), 5);
  // The file in the way belongs to someone else and must not be replaced to make room for a
  // folder.
  EXPECT_EQ(ReadFile(DataDir() / "blocker"), "x");
}

using hdtest::FaultyDisk;

// Leaves a closed, good save on disk: 500 gold and level 12.
void SaveProgress(const fs::path& file) {
  SqliteSettingsStore s(file);
  s.SetInt("GOLD", 500);
  s.SetString("DataLevel", "{\"level\":12}");
}

// A full disk at launch is not a broken save: the file stays, its values are read, and the
// run's writes reach it once there is room again.
TEST_F(SqliteStoreTest, FullDiskAtLaunchKeepsTheSaveAndCatchesUpLater) {
  const fs::path file = Path();
  SaveProgress(file);
  const std::string before = ReadFile(file);
  FaultyDisk disk;
  disk.Set(FaultyDisk::Mode::Full);
  log.Clear();
  {
    SqliteSettingsStore s(file);
    EXPECT_TRUE(s.movedAside().empty());
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt-1"));
    // Opening on a full disk must not change a single byte of the save.
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(s.GetInt("GOLD"), 500) << "the saved values are read";
    EXPECT_EQ(s.GetString("DataLevel"), "{\"level\":12}");
    EXPECT_NE(s.saveProblem().find("kept in memory"), std::string_view::npos) << s.saveProblem();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // The five writes end at 500 + 100 * 5 = 1000. They overlay the saved 500 in memory while the
    // disk refuses them.
    for (int win = 1; win <= 5; ++win) s.SetInt("GOLD", 500 + 100 * win);
    EXPECT_EQ(s.GetInt("GOLD"), 1000) << "writes are kept for the run";
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "one line while saving stays stopped";
    disk.Set(FaultyDisk::Mode::Fine);
    // The next write is what brings the store back: once it succeeds, the GOLD value held in
    // memory reaches the file along with KEY.
    s.SetInt("KEY", 3);
    EXPECT_TRUE(s.persistent());
    EXPECT_EQ(s.saveProblem(), "");
    EXPECT_EQ(s.unsavedWrites(), 0u);
  }
  SqliteSettingsStore again(file);
  EXPECT_EQ(again.GetInt("GOLD"), 1000);
  EXPECT_EQ(again.GetInt("KEY"), 3);
  EXPECT_EQ(again.GetString("DataLevel"), "{\"level\":12}");
}

// Failing writes during play, on a disk that fills or a file made read-only.
TEST_F(SqliteStoreTest, WritesThatFailAreKeptReportedAndRetried) {
  for (auto mode : {FaultyDisk::Mode::Full, FaultyDisk::Mode::ReadOnly}) {
    SCOPED_TRACE(mode == FaultyDisk::Mode::Full ? "full" : "read-only");
    const fs::path file = Path();
    fs::remove(file);
    SaveProgress(file);
    FaultyDisk disk;
    if (mode == FaultyDisk::Mode::ReadOnly) disk.Set(mode);
    log.Clear();
    {
      SqliteSettingsStore s(file);
      disk.Set(mode);
      for (int win = 1; win <= 5; ++win) s.SetInt("GOLD", 500 + 100 * win);
      s.DeleteKey("DataLevel");
      EXPECT_EQ(s.GetInt("GOLD"), 1000);
      EXPECT_FALSE(s.HasKey("DataLevel"));
      EXPECT_NE(s.saveProblem(), "");
      EXPECT_EQ(s.saveProblem().find("not an error"), std::string_view::npos) << "the failure's own reason: " << s.saveProblem();
      EXPECT_EQ(s.unsavedWrites(), 2u);
      EXPECT_EQ(log.Count(LogLevel::Error), 1u);
      disk.Set(FaultyDisk::Mode::Fine);
      s.SetInt("KEY", 3);
      EXPECT_EQ(s.saveProblem(), "");
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "saving works again"));
    }
    SqliteSettingsStore again(file);
    EXPECT_EQ(again.GetInt("GOLD"), 1000);
    EXPECT_FALSE(again.HasKey("DataLevel"));
    EXPECT_EQ(again.GetInt("KEY"), 3);
    EXPECT_TRUE(again.movedAside().empty());
  }
}

// A number written by something else that does not fit an int reads as the nearest that does.
TEST_F(SqliteStoreTest, OutOfRangeIntegersReadSaturated) {
  const fs::path file = Path();
  { SqliteSettingsStore s(file); s.SetInt("GOLD", 1); }
  // Goes around the store with plain SQLite, since SetInt cannot be given a number this large.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // The keys are stored as blobs, and in SQLite a text never equals a blob, hence the casts. The
  // number is 2^40 + 7, so cutting it to 32 bits would give 7, which the checks below tell apart
  // from saturation.
  ASSERT_EQ(sqlite3_exec(db, "UPDATE settings SET value = 1099511627783 WHERE key = CAST('GOLD' AS BLOB);"
                             "INSERT INTO settings VALUES(CAST('DEBT' AS BLOB), 1, -1099511627783);", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  SqliteSettingsStore s(file);
  EXPECT_EQ(s.GetInt("GOLD"), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int.
  EXPECT_EQ(s.GetInt("DEBT"), -2147483647 - 1);
}

// Every write is a commit of a page or two: the journal must fold back long before SQLite's
// default of 1000 pages, or a save of kilobytes needs megabytes of free disk.
TEST_F(SqliteStoreTest, TheJournalStaysSmallHoweverManyWrites) {
  const fs::path wal = Path().string() + "-wal";
  SqliteSettingsStore s(Path(), SqliteSettingsStore::Durability::Normal);
  std::uintmax_t largest = 0;
  std::error_code ec;
  for (int i = 0; i < 1500; ++i) {
    s.SetString(Key("MISSON", i % 40), TextFor(i));
    largest = std::max(largest, fs::file_size(wal, ec));
  }
  EXPECT_LE(largest, 256u * 1024u) << "the journal grew to " << largest << " bytes";
  EXPECT_EQ(s.GetString(Key("MISSON", 1499 % 40)), TextFor(1499));
  EXPECT_EQ(Problems(), 0u);
}

// A real disk that fills up (not a stand-in VFS): the writes made while it is full wait, and
// the first write after room is freed lands with all of them.
TEST_F(SqliteStoreTest, OnARealDiskThatFillsUpSavingResumesOnceThereIsRoom) {
  const fs::path mount = DataDir() / "disk";
  hdtest::SmallDisk disk(mount, 512 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  const fs::path file = mount / "settings.db";
  SqliteSettingsStore s(file);
  s.SetInt("GOLD", 100);
  ASSERT_EQ(s.saveProblem(), "");
  {
    // Fill every byte that is left.
    std::ofstream filler(mount / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
  }
  for (int i = 0; i < 200 && s.saveProblem().empty(); ++i) s.SetString(Key("DataTypeSkinHAT", i), TextFor(i));
  ASSERT_NE(s.saveProblem(), "") << "the disk never filled";
  s.SetInt("GOLD", 900);
  fs::remove(mount / "filler");
  s.SetInt("KEY", 4);
  EXPECT_EQ(s.saveProblem(), "");
  EXPECT_EQ(s.unsavedWrites(), 0u);
  SqliteSettingsStore again(file);
  EXPECT_EQ(again.GetInt("GOLD"), 900);
  EXPECT_EQ(again.GetInt("KEY"), 4);
}

// The save folder removed under a running game: the next write makes it again with the
// whole save, not just that one value, and the player is told.
TEST_F(SqliteStoreTest, AFolderDeletedMidRunIsMadeAgainWithTheWholeSave) {
  for (bool fileOnly : {false, true}) {
    SCOPED_TRACE(fileOnly ? "the file alone" : "the whole folder");
    const fs::path folder = DataDir() / (fileOnly ? "file" : "folder");
    const fs::path file = folder / "settings.db";
    log.Clear();
    {
      SqliteSettingsStore s(file);
      s.SetInt("GOLD", 700);
      s.SetString("DataLevel", "{\"level\":12}");
      s.SetFloat("vol", 0.5f);
      if (fileOnly) {
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
      } else {
        fs::remove_all(folder);
      }
      s.SetInt("KEY", 2);
      EXPECT_EQ(s.saveProblem(), "");
      ASSERT_EQ(s.saveNotices().size(), 1u);
      EXPECT_NE(s.saveNotices()[0].find("was deleted"), std::string::npos) << s.saveNotices()[0];
      EXPECT_TRUE(log.Contains(LogLevel::Error, "was deleted"));
      s.SetInt("GOLD", 800);
      EXPECT_EQ(s.saveNotices().size(), 1u) << "said once";
    }
    SqliteSettingsStore again(file);
    EXPECT_EQ(again.GetInt("GOLD"), 800);
    EXPECT_EQ(again.GetInt("KEY"), 2);
    EXPECT_EQ(again.GetString("DataLevel"), "{\"level\":12}");
    EXPECT_EQ(again.GetFloat("vol"), 0.5f);
  }
}

// A link planted at the store's name is not written through.
TEST_F(SqliteStoreTest, AStoreThatIsALinkIsNotWrittenThrough) {
  const fs::path elsewhere = DataDir() / "elsewhere.db";
  { SqliteSettingsStore theirs(elsewhere); theirs.SetInt("GOLD", 5); }
  fs::create_symlink(elsewhere, Path());
  {
    SqliteSettingsStore s(Path());
    EXPECT_FALSE(s.persistent());
    EXPECT_NE(s.saveProblem(), "");
    s.SetInt("GOLD", 900);
    EXPECT_EQ(s.GetInt("GOLD"), 900);
  }
  SqliteSettingsStore theirs(elsewhere);
  EXPECT_EQ(theirs.GetInt("GOLD"), 5);
}

// A save that starts fresh for a reason the player cannot see says so: its table gone, a
// journal left without its file, or someone else's tables in its place.
TEST_F(SqliteStoreTest, AFreshStartForAHiddenReasonIsSaid) {
  const struct {
    const char* what;
    const char* sql;      // run on the file first (null: no file)
    bool loneJournal;
    const char* said;
  } cases[] = {
      {"table dropped", "CREATE TABLE settings(key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID; DROP TABLE settings;",
       false, "its table was gone"},
      {"someone else's tables", "CREATE TABLE scores(name TEXT, points INTEGER);", false, "holds no settings table"},
      {"a journal alone", nullptr, true, "without its save"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* suffix : {"", "-wal", "-shm", ".corrupt-1", ".corrupt-1-wal"}) fs::remove(Path().string() + suffix);
    if (c.sql) {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(db);
    }
    if (c.loneJournal) {
      SaveProgress(Path());
      // The journal of a save whose file is gone: a copy of a live one.
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; INSERT INTO settings VALUES(CAST('GOLD2' AS BLOB), 1, 7);", nullptr, nullptr, nullptr), SQLITE_OK);
      fs::copy_file(Path().string() + "-wal", DataDir() / "journal", fs::copy_options::overwrite_existing);
      sqlite3_close(db);
      fs::remove(Path());
      fs::copy_file(DataDir() / "journal", Path().string() + "-wal", fs::copy_options::overwrite_existing);
    }
    SqliteSettingsStore s(Path());
    EXPECT_TRUE(s.persistent());
    ASSERT_EQ(s.saveNotices().size(), 1u);
    EXPECT_NE(s.saveNotices()[0].find(c.said), std::string::npos) << s.saveNotices()[0];
  }
}

}  // namespace
