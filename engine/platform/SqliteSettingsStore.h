#pragma once
// The settings store on disk: one SQLite file (WAL journal), one table of key -> (type, value).
// Every Set/Delete is its own committed transaction before the call returns, so a process
// killed at any moment leaves every earlier write readable. Keys and texts are stored
// byte for byte (embedded NULs, quotes, any encoding), always through bound parameters.
//
// Only a file that is not a database, fails the integrity check or holds a foreign schema is
// corrupt: it is renamed to "<name>.corrupt-<n>" (its -wal beside it), a warning is logged
// and a fresh store starts. A file that is fine but cannot be used now (disk full, read-only,
// locked, folder not writable) stays where it is: its values are read if they can be, the run
// goes on in memory and an error is logged.
//
// A write that does not reach the disk is never dropped: it is kept in memory (reads see it),
// saveProblem() says why, and every later write retries all that is waiting, so the progress
// lands as soon as the disk takes it again.
//
// A file deleted while the store has it open (the save folder removed mid-run) is noticed at
// the next write: the folder and file are made again, every value is written back, and a save
// notice says so.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/SettingsStore.h"

namespace engine {

class SqliteSettingsStore : public SettingsStore {
 public:
  enum class Durability {
    Full,    // = default: each commit is synced to the disk (survives power loss)
    Normal,  // each commit survives a process kill; the last ones may be lost on power loss
  };

  explicit SqliteSettingsStore(std::filesystem::path path, Durability durability = Durability::Full);
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  void SetInt(std::string_view key, int value) override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  // Writes are already committed; this folds the journal back into the main file.
  void Save() override;

  std::string_view saveProblem() const override { return problem_; }

  const std::filesystem::path& path() const { return path_; }
  // False when the store has no usable file at the moment.
  bool persistent() const { return db_ != nullptr; }
  // Writes waiting for the disk.
  size_t unsavedWrites() const { return pending_.size() + (pendingClear_ ? 1 : 0); }
  // Where an unusable file found by this store was moved, or empty.
  const std::filesystem::path& movedAside() const { return movedAside_; }

 private:
  struct Db;
  using Value = std::variant<int, float, std::string>;

  void OpenOrRecover();
  // Copies what a file that cannot be opened for writing still holds into base_.
  void ReadSnapshot();
  void MoveAside(const std::string& reason);
  // The file this store opened is no longer at its path (deleted, with its folder or alone).
  bool FileIsGone() const;
  void RememberFile();
  // Makes the file again from what the open connection still reads, and says so.
  void TakeBackLostFile();
  void SetProblem(std::string why);
  // Records a write (a value, or nullopt for a delete) and tries to put everything waiting on disk.
  void Write(std::string_view key, std::optional<Value> value);
  void Flush();
  // The waiting value of `key`: found, and the value or nullopt when deleted.
  const std::optional<Value>* Pending(std::string_view key) const;

  std::filesystem::path path_;
  Durability durability_;
  std::unique_ptr<Db> db_;
  bool reopen_ = false;  // the last write failed: open a fresh connection before the next
  MemorySettingsStore base_;  // the values read from a file that could not be opened
  std::map<std::string, std::optional<Value>, std::less<>> pending_;
  bool pendingClear_ = false;
  std::string problem_;
  std::filesystem::path movedAside_;
  std::uint64_t device_ = 0, inode_ = 0;  // the file this store has open
};

}  // namespace engine
