#pragma once
// The settings store on disk: one SQLite file (WAL journal), one table of key -> (type, value).
// Every Set/Delete is its own committed transaction before the call returns, so a process
// killed at any moment leaves every earlier write readable. Keys and texts are stored
// byte for byte (embedded NULs, quotes, any encoding), always through bound parameters.
//
// A file that is not a database, fails the integrity check, holds a foreign schema or cannot
// be opened is renamed to "<name>.corrupt-<n>" (its -wal beside it), a warning is logged and
// a fresh store starts. If no file can be used at all (folder not writable, file locked by
// another process) the values live in memory for this run and an error is logged.
#include <filesystem>
#include <memory>
#include <string>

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

  const std::filesystem::path& path() const { return path_; }
  // False when the values live in memory only for this run.
  bool persistent() const { return db_ != nullptr; }
  // Where an unusable file found by this store was moved, or empty.
  const std::filesystem::path& movedAside() const { return movedAside_; }

 private:
  struct Db;
  enum class Outcome { Done, Corrupt, Failed };

  void OpenOrRecover();
  void MoveAside(const std::string& reason);
  // Runs a write on the file (or on the memory fallback); a file found corrupt mid-run is
  // moved aside and the write retried once on a fresh one.
  template <class Fn, class Mem>
  void Write(const char* what, Fn&& fn, Mem&& mem);

  std::filesystem::path path_;
  Durability durability_;
  std::unique_ptr<Db> db_;
  MemorySettingsStore fallback_;
  std::filesystem::path movedAside_;
};

}  // namespace engine
