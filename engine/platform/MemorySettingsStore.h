#pragma once
// A settings store that lives in memory only: the test double, and the fallback when no store
// file can be opened. Same rules as the SQLite store: a key holds one typed value, and reading
// it as another type gives the caller's default.
#include <map>
#include <string>
#include <variant>

#include "engine/platform/SettingsStore.h"

namespace engine {

class MemorySettingsStore : public SettingsStore {
 public:
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  void SetInt(std::string_view key, int value) override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Save() override {}

  size_t size() const { return values_.size(); }

 private:
  std::map<std::string, std::variant<int, float, std::string>, std::less<>> values_;
};

}  // namespace engine
