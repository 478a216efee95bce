#pragma once
// The engine's key/value store of ints, floats and texts. A write is on disk when the call
// returns (for stores that have a disk). Missing keys read as the given default.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Writes are committed as they happen; Save exists for callers that expect it.
  virtual void Save() = 0;
  // Empty while every write is on disk (or the store has no disk); otherwise why the latest
  // writes could not be saved. They are kept and retried by the store.
  virtual std::string_view saveProblem() const { return {}; }

  // What was found wrong with the save and mended on the way (a deleted folder made again, a
  // value that could not be used read as its default), oldest first. Each is logged once when
  // added (as an error, so it is printed); the game shows the player each new one. The same text twice is said once.
  const std::vector<std::string>& saveNotices() const { return notices_; }
  void AddSaveNotice(std::string text) {
    for (const auto& n : notices_)
      if (n == text) return;
    Log::Error(text);  // a game may silence the lesser levels; this must reach the log
    notices_.push_back(std::move(text));
  }

 private:
  std::vector<std::string> notices_;
};

}  // namespace engine
