/*
 * Keeps the settings in one ordered map from key to a variant. A setter replaces value and type
 * together, so a key set as a float and then as an int holds just the int. A getter takes the
 * value only when the variant holds the type asked for.
 */
#include "engine/platform/MemorySettingsStore.h"

#include <utility>

namespace engine {

int MemorySettingsStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // get_if gives null for another type instead of converting: a stored 2.0f read here gives the
  // default, not 2.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

namespace {
// A key already held keeps its node: a write in play makes nothing.
template <typename Map, typename V>
void Put(Map& values, std::string_view key, V&& value) {
  // The map's std::less<> lets find compare the string_view itself, so a std::string key is built
  // only for a new entry.
  if (auto it = values.find(key); it != values.end())
    it->second = std::forward<V>(value);
  else
    values.emplace(std::string(key), std::forward<V>(value));
}
}  // namespace

void MemorySettingsStore::SetInt(std::string_view key, int value) { Put(values_, key, value); }

float MemorySettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

void MemorySettingsStore::SetFloat(std::string_view key, float value) { Put(values_, key, value); }

std::string MemorySettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

// A string_view does not convert implicitly to the variant's std::string, so the text is copied
// explicitly here.
void MemorySettingsStore::SetString(std::string_view key, std::string_view value) { values_.insert_or_assign(std::string(key), std::string(value)); }

bool MemorySettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemorySettingsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemorySettingsStore::DeleteAll() { values_.clear(); }

}  // namespace engine
