#pragma once
// The events waiting to leave the device: one SQLite file (WAL) in the data folder. Each
// Append is committed before it returns, and rows leave only through Remove, after the
// collector has taken them, so a process killed mid-send sends those rows again on the next
// run (at least once; every row keeps its id, so a collector can drop a repeat).
//
// At most maxRows rows are kept: past that the oldest are dropped, with one warning per run.
// A file that is not a database is moved aside ("<name>.corrupt") and a fresh queue starts.
// Rows no collector will take are set aside, not deleted: they move, with the reason, into a
// dead-letter table of the same file, where they stay for a person to look at.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

class AnalyticsQueue {
 public:
  struct Row {
    int64_t id = 0;
    int64_t createdMs = 0;
    std::string json;
  };

  explicit AnalyticsQueue(size_t maxRows = 10000) : maxRows_(maxRows) {}
  ~AnalyticsQueue();
  AnalyticsQueue(const AnalyticsQueue&) = delete;
  AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

  bool Open(const std::filesystem::path& file, std::string& why);
  // Opens an existing queue to read it, changing nothing.
  bool OpenReadOnly(const std::filesystem::path& file, std::string& why);
  bool isOpen() const { return db_ != nullptr; }

  bool Append(int64_t createdMs, const std::string& json);
  // The oldest rows, at most maxRows of them and (beyond the first) at most maxBytes of JSON.
  std::vector<Row> Peek(size_t maxRows, size_t maxBytes) const;
  bool Remove(const std::vector<int64_t>& ids);
  // Moves the rows into the dead-letter table in one transaction.
  bool SetAside(const std::vector<int64_t>& ids, const std::string& reason, int64_t nowMs);
  size_t Count() const;
  size_t DeadCount() const;  // 0 for a file from before the table
  // Small values that belong to the queue's file (the install id).
  std::string Meta(const std::string& key) const;
  bool SetMeta(const std::string& key, const std::string& value);

  size_t droppedForSpace() const { return dropped_; }
  const std::string& lastError() const { return error_; }

 private:
  bool Exec(const char* sql);
  bool Fail();
  sqlite3* db_ = nullptr;
  size_t maxRows_;
  size_t dropped_ = 0;
  bool warned_ = false;
  std::string error_;
};

}  // namespace engine
